#pragma once

#include "osi/ProtocolBufer.h"

#include <vector>

/// The segments received so far of one PDU. They are kept apart from the ingoing queue, so that they can neither
/// reach the user nor be joined to a PDU that waits there.
class Reassembly {
public:
    void setProposedPduSize(size_t size) { proposedPduSize_ = size; }
    /// The most bytes, counted in whole TPKTs, that one PDU may take.
    size_t limit() const;
    bool hasRoomFor(const IngoingProtocolBufer& segment) const;

    /// Keeps the payload of a segment whose header has been stripped.
    void append(const IngoingProtocolBufer& segment);
    /// Turns the last segment into the whole PDU.
    void complete(IngoingProtocolBufer& lastSegment);
    void discard();

private:
    std::vector<uint8_t> payload_;
    size_t tpktBytes_ = 0;
    size_t proposedPduSize_ = 0;
};
