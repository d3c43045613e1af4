#pragma once

#include "osi/RootClasses.h"

/// The kernel of ISO 8327 with the duplex unit: opens with CN and AC, carries data as GT and DT, closes on AB.
class SessionLayer final : public AbstractProtocolLayer {
public:
    explicit SessionLayer(ProtocolMemento& memento);
};
