/*
 * Reads the bytes of a value as C++ numbers, by the type that the buffer was given. Integers lie
 * least significant byte first, reals in the host's order, and bit strings most significant byte
 * first. Each method gives false for a type that it does not handle, so callers must check that
 * before they use the result.
 */
#include "ied/MyBufValueC.h"

#include "core/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int IntSize = sizeof(int32_t);
constexpr int LongSize = sizeof(int64_t);

/// Of at most 8 bytes, least significant first.
int64_t readNumber(std::string_view bytes, bool isSigned)
{
    const bool negative = isSigned && !bytes.empty() && static_cast<int8_t>(bytes.back()) < 0;
    // Starting with all ones extends the sign of a short number: the single byte 0x80 gives -128
    // when signed and 128 otherwise.
    uint64_t value = negative ? UINT64_MAX : 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        value = value << CHAR_BIT | static_cast<uint8_t>(*byte);
    return static_cast<int64_t>(value);
}

template <class Real>
bool readReal(std::string_view bytes, double* result)
{
    Real value;
    if (bytes.size() != sizeof value)
        return false;
    // Copied, since the bytes need not be aligned for a Real.
    std::memcpy(&value, bytes.data(), sizeof value);
    *result = value;
    return true;
}

bool readBits(const MyBufValueC& bits, int* result)
{
    const int width = bits.StorageWidth();
    const int count = width >= 1 && width <= IntSize ? std::min(width, bits.Size()) : bits.Size();
    // Longer strings do not fit an int. The shift below drops the unused low bits: 0x40 0x00 with
    // 6 spare bits gives 0x4000 >> 6, which is 256.
    if (count > IntSize)
        return false;
    *result = static_cast<int>(readBigEndian(bits.RawBytes(), count) >> bits.SpareBits());
    return true;
}

} // namespace

bool MyBufValueC::ToINT(int* result) const
{
    *result = 0;
    if (bytes_.empty())
        return false;
    if (type_ == ValueType::BitString)
        return readBits(*this, result);

    const bool isSigned = type_ == ValueType::Integer;
    if (!isSigned && type_ != ValueType::Unsigned && type_ != ValueType::Boolean)
        return false;
    if (Size() > IntSize)
        return !isSigned;
    *result = static_cast<int>(readNumber(bytes_, isSigned));
    return true;
}

bool MyBufValueC::ToINT64(int64_t* result) const
{
    if ((type_ != ValueType::Integer && type_ != ValueType::Unsigned) || bytes_.empty() || Size() > LongSize)
        return false;
    *result = readNumber(bytes_, type_ == ValueType::Integer);
    return true;
}

bool MyBufValueC::ToUINT(unsigned* result) const
{
    if (type_ != ValueType::Unsigned || bytes_.empty())
        return false;
    if (Size() <= IntSize)
        *result = static_cast<unsigned>(readNumber(bytes_, false));
    return true;
}

bool MyBufValueC::ToFLOAT(float* result) const
{
    // Goes through double, so an 8-byte real is accepted too and may lose precision here.
    double value = 0;
    if (!ToDOUBLE(&value))
        return false;
    *result = static_cast<float>(value);
    return true;
}

bool MyBufValueC::ToDOUBLE(double* result) const
{
    if (type_ != ValueType::FloatingPoint || Size() != storageWidth_)
        return false;
    // The lengths of float and double differ, so at most one of the readings succeeds.
    return readReal<float>(bytes_, result) || readReal<double>(bytes_, result);
}

bool MyBufValueC::ToBOOL(int* result) const
{
    if (type_ != ValueType::Boolean || bytes_.empty())
        return false;
    *result = bytes_.front() != 0;
    return true;
}
