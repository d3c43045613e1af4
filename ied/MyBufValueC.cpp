/*
 * Puts new values into the buffer after checking their size, and sends each rejected one through
 * refuse. FromBuf and StoreBits both end in StoreString, the one place that checks the fixed
 * capacity.
 */
#include "ied/MyBufValueC.h"

int MyBufValueC::FromBuf(const void* bytes, int count)
{
    if (count <= 0)
        return refuse();
    return StoreString({static_cast<const char*>(bytes), static_cast<size_t>(count)});
}

int MyBufValueC::StoreString(std::string_view bytes)
{
    if (fixedCapacity_ > 0 && bytes.size() > static_cast<size_t>(fixedCapacity_))
        return refuse();
    bytes_ = bytes;
    Invalid = false;
    hasValue_ = true;
    return 0;
}

int MyBufValueC::StoreBits(std::string_view bytes, int spareBits)
{
    // The bytes are stored before the spare bits are noted, so a refusal leaves the old count in
    // place. A string of 13 bits comes as 2 bytes with 3 spare bits.
    if (spareBits < 0 || spareBits >= CHAR_BIT || FromBuf(bytes.data(), static_cast<int>(bytes.size())) < 0)
        return refuse();
    spareBits_ = static_cast<uint8_t>(spareBits);
    holdsBits_ = true;
    return 0;
}

void MyBufValueC::Assign(const MyBufValueC& other)
{
    // The whole object is copied, including IdxInSL, Arrival and Invalid.
    if (other.Size() > 0 || other.type_ != ValueType::None)
        *this = other;
}

int MyBufValueC::refuse()
{
    Invalid = true;
    return -1;
}
