#pragma once

#include "osi/RootClasses.h"

#include <atomic>

/// ISO 8073 class 0 over RFC 1006: connects, cuts PDUs into segments and joins them.
class TransportLayer final : public AbstractProtocolLayer {
public:
    explicit TransportLayer(ProtocolMemento& memento);

private:
    /// Counts the layers built in this process; the low 16 bits are a layer's local reference.
    static inline std::atomic<uint32_t> connectionNumber{0};
};
