#include "core/UShStructVal.h"

#include "core/UMystringOper.h"
#include "core/UsefullFun.h"
#include "core/UwylTime_ETC.h"

#include <algorithm>
#include <cstring>

namespace {

std::string integerText(const std::uint8_t* bytes, int length, bool isSigned)
{
    std::uint32_t bits = 0;
    if (length > static_cast<int>(sizeof bits))
        return {};
    std::memcpy(&bits, bytes, length);
    const std::int64_t range = std::int64_t{1} << 8 * length;
    return std::to_string(isSigned && bits >= range / 2 ? bits - range : bits);
}

template <class Real>
std::string realText(const std::uint8_t* bytes)
{
    Real value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return std::to_string(value);
}

} // namespace

std::string StructShValue::ToString() const
{
    const int size = type == ValueType::BitString && length > 0 ? (length - 1) / 8 + 1 : length;
    if (size < 1 || size > static_cast<int>(bytes.size()))
        return {};

    switch (type) {
    case ValueType::Boolean:
        return Bool2Str(bytes.front() != 0);
    case ValueType::BitString:
        return BufAsBString(bytes.data(), size).substr(0, length);
    case ValueType::Integer:
    case ValueType::Unsigned:
        return integerText(bytes.data(), size, type == ValueType::Integer);
    case ValueType::FloatingPoint:
        if (size == sizeof(double))
            return realText<double>(bytes.data());
        return size == sizeof(float) ? realText<float>(bytes.data()) : "";
    case ValueType::OctetString:
        return BufAsOString(bytes.data(), size);
    case ValueType::VisibleString:
        return {bytes.begin(), std::find(bytes.begin(), bytes.begin() + size, 0)};
    case ValueType::BinaryTime:
        return TimeOfDayWyl(bytes.data(), size).TimeOfDayWyl2FullStrVal();
    case ValueType::UtcTime:
        return size >= UTCtimeWyl::Size ? UTCtimeWyl(bytes.data()).UTCtimeWyl2BigStr() : "";
    default:
        return {};
    }
}
