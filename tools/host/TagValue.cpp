/*
 * Copies value records into objects that own their bytes, and puts such values into words.
 * TagValue::of lets dataOf pick the union member that TYPE names, then adds quality, times and
 * cause. The other makers fill in the value alone and leave quality and cause at their defaults,
 * to be set by withFlags and withCause. describe builds the text that the stream operator extends
 * with the type.
 */
#include "tools/host/TagValue.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <tuple>

namespace host {

namespace {

// Words are printed in the order of this table, not in that of the bits.
constexpr std::pair<uint32_t, const char*> QualityWords[] = {
    {KIV_QUALITY_BAD_REFERENCE, "bad-reference"},
    {KIV_QUALITY_FAILURE, "failure"},
    {KIV_QUALITY_OLD_DATA, "old-data"},
    {KIV_QUALITY_OPERATOR_BLOCKED, "operator-blocked"},
    {KIV_QUALITY_OSCILLATORY, "oscillatory"},
    {KIV_QUALITY_OUT_OF_RANGE, "out-of-range"},
    {KIV_QUALITY_OVERFLOW, "overflow"},
    {KIV_QUALITY_SUBSTITUTED, "substituted"},
    {KIV_QUALITY_INCONSISTENT, "inconsistent"},
    {KIV_QUALITY_INACCURATE, "inaccurate"},
    {KIV_QUALITY_TEST, "test"},
    // Not of double points alone: also a q that is bad for no stated reason.
    {KIV_QUALITY_UNDEFINED_POSITION, "invalid"},
};

// Each bit is cleared once its word is out, so what remains tells whether a comma must follow.
// Failure and overflow together give "failure,overflow"; bits without a word end up as one
// hexadecimal number.
void printQuality(std::ostream& out, uint32_t flags)
{
    if (flags == 0)
        out << "good";
    for (const auto& [bit, word] : QualityWords) {
        if (flags & bit) {
            flags &= ~bit;
            out << word << (flags ? "," : "");
        }
    }
    if (flags)
        out << "0x" << std::hex << flags;
}

/// A device's bytes must not steer the terminal, so control characters are spelled out.
void printText(std::ostream& out, const std::string& text)
{
    out << '"';
    // Taken as unsigned, bytes from 0x80 up don't turn negative and pass unchanged. The backslash
    // is spelled out too, as \x5c, so that a real one can't be mistaken for the start of an
    // escape.
    for (const unsigned char c : text) {
        if (c < ' ' || c == '\x7F' || c == '\\')
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int{c};
        else
            out << c;
    }
    out << '"';
}

TagValue make(uint8_t type, int64_t integer, double real, std::string text)
{
    return {type, integer, real, std::move(text)};
}

TagValue dataOf(const kivVariant& record)
{
    const kivVarData& data = record.value;
    switch (record.TYPE) {
    case KIV_TYPE_BYTE:
        return TagValue::ofByte(data.byte);
    case KIV_TYPE_INTEGER:
        return TagValue::ofInteger(data.integer);
    case KIV_TYPE_DOUBLE:
        return TagValue::ofDouble(data.real);
    case KIV_TYPE_BLOCK:
        // An empty block yields an empty text without its pointer being looked at.
        return TagValue::ofBlock(data.block.length ? std::string(data.block.data, size_t{data.block.length}) : "");
    case KIV_TYPE_SHORT_TEXT:
        // The length is capped at the size of the field, so a larger one doesn't read past it.
        return TagValue::ofShortText({data.text.data, std::min<size_t>(data.text.length, KIV_SHORT_TEXT_SIZE)});
    default:
        // An unknown type is kept without data, and describe then says "(no value)".
        return make(record.TYPE, 0, 0, {});
    }
}

} // namespace

TagValue TagValue::ofByte(uint8_t byte)
{
    return make(KIV_TYPE_BYTE, byte, 0, {});
}

TagValue TagValue::ofInteger(int64_t integer)
{
    return make(KIV_TYPE_INTEGER, integer, 0, {});
}

TagValue TagValue::ofDouble(double real)
{
    return make(KIV_TYPE_DOUBLE, 0, real, {});
}

TagValue TagValue::ofBlock(std::string bytes)
{
    return make(KIV_TYPE_BLOCK, 0, 0, std::move(bytes));
}

TagValue TagValue::ofShortText(std::string text)
{
    return make(KIV_TYPE_SHORT_TEXT, 0, 0, std::move(text));
}

TagValue TagValue::of(const kivVariant& record)
{
    TagValue value = dataOf(record);
    value.flags = record.FLAG;
    value.handedOver = record.DT;
    value.sourceTime = record.DTCP;
    value.cause = record.cot;
    return value;
}

// Works on a copy, so calls can be chained and a shared value stays as it is.
TagValue TagValue::withFlags(uint32_t quality) const
{
    TagValue value = *this;
    value.flags = quality;
    return value;
}

TagValue TagValue::withCause(uint8_t newCause) const
{
    TagValue value = *this;
    value.cause = newCause;
    return value;
}

// The doubles are compared exactly, and a NaN makes a value unequal even to itself.
bool operator==(const TagValue& a, const TagValue& b)
{
    return std::tie(a.type, a.integer, a.real, a.text, a.flags, a.cause) ==
           std::tie(b.type, b.integer, b.real, b.text, b.flags, b.cause);
}

std::string describe(const TagValue& value)
{
    // Nine digits hide rounding noise: 0.1 + 0.2 prints as 0.3.
    constexpr int Digits = 9;
    std::ostringstream out;
    if (value.type == KIV_TYPE_BYTE || value.type == KIV_TYPE_INTEGER)
        out << value.integer;
    else if (value.type == KIV_TYPE_DOUBLE)
        out << std::setprecision(Digits) << value.real;
    else if (value.type == KIV_TYPE_BLOCK || value.type == KIV_TYPE_SHORT_TEXT)
        printText(out, value.text);
    else
        out << "(no value)";

    out << "  ";
    printQuality(out, value.flags);
    if (value.cause == KIV_CAUSE_POSITIVE_ACK)
        out << "  command accepted";
    else if (value.cause == KIV_CAUSE_NEGATIVE_ACK)
        out << "  command refused";
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const TagValue& value)
{
    return out << describe(value) << "  (type " << int{value.type} << ')';
}

} // namespace host
