#pragma once

#include "osi/RootClasses.h"

/// ISO 8823 in normal mode with the ACSE of ISO 8650: wraps and unwraps the Initiate and every later MMS PDU.
class PresentationLayer final : public AbstractProtocolLayer {
public:
    explicit PresentationLayer(ProtocolMemento& memento);
};
