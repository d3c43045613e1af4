// Buffer operations that none of the three layers needs.

#include "osi/ProtocolBufer.h"

#include <algorithm>

// Returns the capacity after the append, not the number of bytes held.
size_t AbstractProtocolBufer::Concatenate(const AbstractProtocolBufer& other)
{
    Add(other.data(), other.GetSize());
    return capacity_;
}

// Stops at the start: from position 3, a count of 5 moves back 3 and returns 3.
size_t AbstractProtocolBufer::MovePosLeft(size_t count)
{
    const size_t distance = std::min(count, GetCurrentPos());
    position_ -= distance;
    return distance;
}

const uint8_t* AbstractProtocolBufer::GetStorage(size_t* size) const
{
    *size = GetSize();
    return data();
}

void IngoingProtocolBufer::ClearBytes(size_t count)
{
    if (count == 0)
        return Clear();
    NextLayer();
    // Bytes behind the first count ones are zeroed up to end_; a count beyond the size leaves
    // nothing to zero.
    std::fill(storage_.get() + start_ + std::min(count, GetSize()), storage_.get() + end_, 0);
}

void OutgoingProtocolBufer::ClearBytes(size_t count)
{
    if (count == 0)
        return Clear();
    if (count < GetSize())
        Strip(count);
}
