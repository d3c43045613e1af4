#include "osi/Reassembly.h"

#include <algorithm>

size_t Reassembly::limit() const
{
    return 2 * std::max(AbstractProtocolBufer::DefaultCapacity, proposedPduSize_);
}

bool Reassembly::hasRoomFor(const IngoingProtocolBufer& segment) const
{
    return tpktBytes_ + segment.GetTotalSize() <= limit();
}

void Reassembly::append(const IngoingProtocolBufer& segment)
{
    payload_.insert(payload_.end(), segment.data(), segment.data() + segment.GetSize());
    tpktBytes_ += segment.GetTotalSize();
}

void Reassembly::complete(IngoingProtocolBufer& lastSegment)
{
    if (!payload_.empty()) {
        append(lastSegment);
        lastSegment.Clear();
        lastSegment.Add(payload_.data(), payload_.size());
    }
    discard();
}

void Reassembly::discard()
{
    payload_.clear();
    tpktBytes_ = 0;
}
