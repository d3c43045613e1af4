#include "core/USockInfo.h"

#include <cstring>

int MyBuf::SetLength(int length)
{
    if (length < 0 || length > Capacity())
        return -1;
    length_ = length;
    return 0;
}

int MyBuf::ExtendBuf(int capacity)
{
    if (capacity <= Capacity())
        return -1;
    block_.resize(capacity);
    return 0;
}

int MyBuf::Add(const void* data, int count)
{
    if (count < 1)
        return 0;
    if (count > Capacity() - length_) {
        // The bytes may be our own, which growing would move.
        const auto* first = static_cast<const std::uint8_t*>(data);
        const std::vector<std::uint8_t> piece(first, first + count);
        block_.resize(length_ + piece.size());
        return Add(piece.data(), count);
    }
    std::memmove(Data() + length_, data, count);
    length_ += count;
    return 0;
}
