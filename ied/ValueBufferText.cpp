/*
 * Turns a value into text. Tostring settles the empty buffer first, which front() and the cutting
 * of spare bits rely on, then picks a form by type. Types without a form, and numbers whose length
 * does not suit theirs, give an empty string.
 */
#include "ied/MyBufValueC.h"

#include "core/FormatText.h"
#include "core/UMystringOper.h"
#include "core/UwylTime_ETC.h"

#include <algorithm>
#include <bitset>

namespace {

std::string bitsText(const MyBufValueC& value)
{
    std::string text;
    for (const uint8_t byte : value.Bytes())
        text += std::bitset<CHAR_BIT>(byte).to_string();
    // The spare bits end the last byte: 2 bytes with 6 spare bits give 16 characters, cut to 10.
    text.resize(text.size() - value.SpareBits());
    return text;
}

/// An integer of fewer than 4 bytes is shown without its sign being extended.
std::string numberText(const MyBufValueC& value)
{
    uint32_t number = 0;
    // More than 4 bytes would not fit, so such a number has no text.
    if (value.Bytes().size() > sizeof number)
        return {};
    // Bytes that are not copied stay 0, so a one-byte Integer 0xFF shows as 255 and four such
    // bytes as -1.
    value.Bytes().copy(reinterpret_cast<char*>(&number), sizeof number);
    return value.Type() == ValueType::Integer ? std::to_string(static_cast<int32_t>(number)) : std::to_string(number);
}

std::string realText(const MyBufValueC& value)
{
    double real = 0;
    return value.ToDOUBLE(&real) ? formatText("%f", real) : "";
}

std::string octetsText(const MyBufValueC& value)
{
    std::string text;
    for (const uint8_t byte : value.Bytes())
        text += Int2Hex(byte);
    return text;
}

} // namespace

std::string MyBufValueC::Tostring() const
{
    if (bytes_.empty())
        return {};
    switch (type_) {
    case ValueType::Boolean:
        return bytes_.front() ? "true" : "false";
    case ValueType::BitString:
        return bitsText(*this);
    case ValueType::Integer:
    case ValueType::Unsigned:
        return numberText(*this);
    case ValueType::FloatingPoint:
        return realText(*this);
    case ValueType::OctetString:
        return octetsText(*this);
    case ValueType::VisibleString:
        return bytes_.substr(0, bytes_.find('\0'));
    case ValueType::BinaryTime:
        return TimeOfDayWyl(RawBytes(), std::min(Size(), storageWidth_)).TimeOfDayWyl2FullStrVal();
    case ValueType::UtcTime:
        // The constructor gets no length, so a short buffer must be stopped here.
        return Size() >= UTCtimeWyl::Size ? UTCtimeWyl(RawBytes()).UTCtimeWyl2BigStr() : "";
    default:
        return {};
    }
}
