#include "core/UwylBitSet.h"

#include <algorithm>
#include <functional>

int wylBitSet::ResetBit(int i)
{
    if (!has(i))
        return -1;
    bytes_[i / BitsPerByte] &= ~maskOf(i);
    return 0;
}

void wylBitSet::SetAll()
{
    for (int i = 0; i < bitCount_; ++i)
        SetBit(i);
}

bool wylBitSet::IsEmpty() const
{
    return std::all_of(bytes_.begin(), bytes_.end(), std::logical_not<>());
}

int wylBitSet::Assign(const wylBitSet& other)
{
    if (other.bitCount_ == 0)
        return 0;
    *this = other;
    return 1;
}

template <class Operation>
int wylBitSet::combine(const wylBitSet& other, Operation operation)
{
    if (other.ByteCount() != ByteCount() || other.bitCount_ != bitCount_)
        return 0;
    std::transform(bytes_.begin(), bytes_.end(), other.bytes_.begin(), bytes_.begin(), operation);
    return 1;
}

int wylBitSet::OpOR(const wylBitSet& other)
{
    return combine(other, std::bit_or<>());
}

int wylBitSet::OpXOR(const wylBitSet& other)
{
    return combine(other, std::bit_xor<>());
}

void wylBitSet::Add(int count)
{
    if (count < 1)
        return;
    bytes_.resize(std::max(bytesFor(bitCount_ + count), ByteCount()));
    // Spare bits that join the string may have been received set.
    for (int i = 0; i < count; ++i)
        ResetBit(bitCount_++);
}

void wylBitSet::Delete()
{
    if (bitCount_ == 0)
        return;
    ResetBit(bitCount_ - 1);
    if (--bitCount_ % BitsPerByte == 0)
        bytes_.pop_back();
}
