#include "core/UwylBitSet.h"

#include <algorithm>

wylBitSet::wylBitSet(int bitCount) : bytes_(std::max(bytesFor(bitCount), 1)), bitCount_(std::max(bitCount, 0)) {}

void wylBitSet::FromBufMMS(const std::uint8_t* data, int length, int unusedBits)
{
    bytes_.assign(data, data + std::max(length, 0));
    const int allBits = ByteCount() * BitsPerByte;
    bitCount_ = allBits - std::clamp(unusedBits, 0, allBits);
}

int wylBitSet::REALLOCBUF(int bitCount)
{
    if (bitCount < 1)
        return -1;
    bytes_.assign(bytesFor(bitCount), 0);
    bitCount_ = bitCount;
    return ByteCount();
}

int wylBitSet::SetBit(int i)
{
    if (!has(i))
        return -1;
    bytes_[i / BitsPerByte] |= maskOf(i);
    return 0;
}

int wylBitSet::GetOneCount() const
{
    int count = 0;
    for (int i = 0; i < bitCount_; ++i)
        count += GetIdx(i);
    return count;
}

int wylBitSet::GetOneAfter(int i) const
{
    for (int bit = std::max(i, -1); bit < bitCount_ - 1;)
        if (GetIdx(++bit) == 1)
            return bit;
    return -1;
}
