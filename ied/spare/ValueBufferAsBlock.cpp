// A value buffer as a plain block of bytes: of a fixed capacity, copied out and compared.

#include "ied/MyBufValueC.h"

#include <algorithm>
#include <cstring>
#include <tuple>

MyBufValueC::MyBufValueC(int capacity) : storageWidth_(std::max(capacity, 0)), fixedCapacity_(std::max(capacity, 0)) {}

int MyBufValueC::ToBuf(void* destination, int* count) const
{
    if (bytes_.empty() || *count < Size())
        return -1;
    std::memcpy(destination, bytes_.data(), bytes_.size());
    *count = Size();
    return 0;
}

bool MyBufValueC::operator==(const MyBufValueC& other) const
{
    const auto compared = [](const MyBufValueC& value) {
        return std::tie(value.type_, value.holdsBits_, value.fixedCapacity_, value.spareBits_, value.storageWidth_,
                        value.bytes_);
    };
    return !bytes_.empty() && compared(*this) == compared(other);
}

bool MyBufValueC::CmpAsBuf(const void* bytes, int count) const
{
    return count > 0 && count == Size() && std::memcmp(bytes, bytes_.data(), bytes_.size()) == 0;
}
