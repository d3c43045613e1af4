/*
 * Builds MMS Data values from typed buffers and plain C++ values. A buffer goes through dataOf,
 * which picks a builder by the buffer's type; a null DataPtr means that the value cannot be
 * written, and replaceData turns it into the result 1. FillDataSimple and FillDataVerbatim share
 * this path and differ just in how they treat a utc-time.
 */
#include "mms/DataValues.h"

#include "core/UwylTime_ETC.h"
#include "ied/MyBufValueC.h"

#include <algorithm>

namespace {

/// The first octet of an MMS floating-point value.
constexpr char SingleExponentWidth = 8;
constexpr char DoubleExponentWidth = 11;

DataPtr newData(Data_PR kind)
{
    auto data = makeAsn<Data>();
    data->present = kind;
    return data;
}

/// The alternatives that consist of octets are all of one C type, and share their place in the union.
DataPtr octetsData(Data_PR kind, std::string_view bytes)
{
    auto data = newData(kind);
    setText(data->choice.octet_string, bytes);
    return data;
}

// Unlike octet and visible strings, which may be empty, these kinds need a value: no bytes give
// null.
DataPtr nonEmptyOctetsData(Data_PR kind, std::string_view bytes)
{
    return bytes.empty() ? nullptr : octetsData(kind, bytes);
}

DataPtr numberData(const MyBufValueC& buffer)
{
    int64_t value = 0;
    if (!buffer.ToINT64(&value))
        return nullptr;
    if (buffer.Type() == ValueType::Integer)
        return integerData(value);
    // A value that 32 bits cannot hold is refused, not cut: 4294967296 gives null, where the cast
    // alone would give 0.
    return value >= 0 && value <= UINT32_MAX ? unsignedData(static_cast<uint32_t>(value)) : nullptr;
}

DataPtr floatData(const MyBufValueC& buffer)
{
    // The converted number goes unused; this just tests that the buffer converts.
    if (double value = 0; !buffer.ToDOUBLE(&value))
        return nullptr;
    std::string octets(buffer.Bytes());
    // The buffer's bytes go out in reverse behind the exponent width: 00 00 80 3F becomes 08 3F 80
    // 00 00.
    ReversBytes(octets.data(), buffer.Size());
    const char exponentWidth = octets.size() == sizeof(float) ? SingleExponentWidth : DoubleExponentWidth;
    return octetsData(Data_PR_floating_point, exponentWidth + octets);
}

DataPtr dataOf(const MyBufValueC& buffer)
{
    const std::string_view bytes = buffer.Bytes();
    switch (buffer.Type()) {
    case ValueType::Boolean:
        return bytes.empty() ? nullptr : booleanData(bytes.front() != 0);
    case ValueType::BitString:
        // Two bytes with 3 spare bits give 13 bits; without bytes the count is 0, so the
        // subtraction cannot wrap.
        return bitStringData(bytes, bytes.empty() ? 0 : bytes.size() * CHAR_BIT - buffer.SpareBits());
    case ValueType::Integer:
    case ValueType::Unsigned:
        return numberData(buffer);
    case ValueType::FloatingPoint:
        return floatData(buffer);
    case ValueType::OctetString:
        return octetStringData(bytes);
    case ValueType::VisibleString:
        return visibleStringData(bytes);
    case ValueType::GeneralizedTime:
        return nonEmptyOctetsData(Data_PR_generalized_time, bytes);
    case ValueType::BinaryTime:
        return nonEmptyOctetsData(Data_PR_binary_time, bytes);
    case ValueType::MmsString:
        return nonEmptyOctetsData(Data_PR_mMSString, bytes);
    case ValueType::UtcTime:
        return nonEmptyOctetsData(Data_PR_utc_time, bytes);
    default:
        return nullptr;
    }
}

} // namespace

DataPtr booleanData(bool value)
{
    auto data = newData(Data_PR_boolean);
    data->choice.boolean = value;
    return data;
}

DataPtr integerData(int64_t value)
{
    auto data = newData(Data_PR_integer);
    data->choice.integer = value;
    return data;
}

DataPtr unsignedData(uint32_t value)
{
    auto data = newData(Data_PR_unsigned);
    data->choice.Unsigned = value;
    return data;
}

DataPtr visibleStringData(std::string_view text)
{
    return octetsData(Data_PR_visible_string, text);
}

DataPtr octetStringData(std::string_view bytes)
{
    return octetsData(Data_PR_octet_string, bytes);
}

DataPtr bitStringData(std::string_view bytes, size_t bitCount)
{
    std::string octets(bytes);
    // Rounded up to whole octets: 10 bits take 2 octets and leave 6 unused. Missing octets are
    // added as zeros, surplus ones cut off.
    octets.resize((bitCount + CHAR_BIT - 1) / CHAR_BIT);
    auto data = newData(Data_PR_bit_string);
    setBits(data->choice.bit_string, octets, static_cast<int>(octets.size() * CHAR_BIT - bitCount));
    return data;
}

int replaceData(Data& data, DataPtr value)
{
    if (!value)
        return 1;
    // The old content moves into `value` and goes with it on return; when there was no value, the
    // data has stayed as it was.
    std::swap(data, *value);
    return 0;
}

int FillDataVerbatim(const MyBufValueC& buffer, Data& data)
{
    return replaceData(data, dataOf(buffer));
}

int FillDataSimple(const MyBufValueC& buffer, Data& data)
{
    // An empty utc-time does not become the current time: the verbatim path refuses it with 1.
    if (buffer.Type() != ValueType::UtcTime || buffer.Size() == 0)
        return FillDataVerbatim(buffer, data);
    const UTCtimeWyl now;
    return replaceData(data, octetsData(Data_PR_utc_time, std::string(now.bytes().begin(), now.bytes().end())));
}

void ReversBytes(void* bytes, int count)
{
    if (count > 1)
        std::reverse(static_cast<char*>(bytes), static_cast<char*>(bytes) + count);
}
