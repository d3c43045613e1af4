/*
 * Carries values, quality and time between the host's form and that of IEC 61850. A tag copies in
 * a routed value by its type, gives it out as a whole number for commands, and an item can tell
 * whether a new value differs from its own. Both quality conversions go through one table, so a
 * flag added there works in both directions.
 */
#include "driver/TagItem.h"

#include "driver/kivMod.h"

#include <cmath>

namespace {

struct QualityBit {
    uint32_t flag;    ///< The host's.
    uint32_t quality; ///< That of IEC 61850.
    bool impairs;     ///< Towards the device it also sets a validity bit.
};

// clang-format off
constexpr QualityBit QualityBits[] = {
    {KIV_QUALITY_OVERFLOW,         0x0004, true},
    {KIV_QUALITY_OUT_OF_RANGE,     0x0008, true},
    {KIV_QUALITY_BAD_REFERENCE,    0x0010, true},
    {KIV_QUALITY_OSCILLATORY,      0x0020, true},
    {KIV_QUALITY_FAILURE,          0x0040, true},
    {KIV_QUALITY_OLD_DATA,         0x0080, true},
    {KIV_QUALITY_INCONSISTENT,     0x0100, true},
    {KIV_QUALITY_INACCURATE,       0x0200, true},
    {KIV_QUALITY_SUBSTITUTED,      0x0400, false},
    {KIV_QUALITY_TEST,             0x0800, false},
    {KIV_QUALITY_OPERATOR_BLOCKED, 0x1000, false},
};
// clang-format on

constexpr uint32_t ImpairedValidity = 0x0001;

} // namespace

// Leaves tag_type alone, so the caller has to keep it in step with the value.
void kivMyTag::memcopy_value(const kivVarData& from, uint8_t type)
{
    if (type == KIV_TYPE_BYTE)
        value.byte = from.byte;
    else if (type == KIV_TYPE_BLOCK)
        block = viewOf(from.block);
    else if (type == KIV_TYPE_INTEGER || type == KIV_TYPE_DOUBLE ||
             (type == KIV_TYPE_SHORT_TEXT && from.text.length <= KIV_SHORT_TEXT_SIZE))
        value = from;
}

std::optional<int64_t> kivMyTag::wholeNumber() const
{
    // The limit is 2 to the power 63, the first double too large for int64_t, hence the strict
    // comparison. It also keeps out infinities, which pass the trunc test; NaN fails that one. So
    // 2.0 gives 2, and 2.5 gives nothing.
    constexpr double Int64Limit = 0x1p63;
    if (tag_type == KIV_TYPE_BYTE)
        return int64_t{value.byte};
    if (tag_type == KIV_TYPE_INTEGER)
        return int64_t{value.integer};
    if (const double real = value.real;
        tag_type == KIV_TYPE_DOUBLE && std::trunc(real) == real && std::fabs(real) < Int64Limit)
        return static_cast<int64_t>(real);
    return std::nullopt;
}

uint32_t ConvertQualTo61850(uint32_t flag)
{
    // A flag beyond 16 bits is not translated bit by bit: the result is the validity bit alone.
    if (flag > UINT16_MAX)
        return ImpairedValidity;
    uint32_t quality = 0;
    for (const QualityBit& bit : QualityBits) {
        // Old data gives 0x0081, its own bit and the validity bit, while test gives 0x0800 only.
        // Flags without a row add nothing.
        if (flag & bit.flag)
            quality |= bit.quality | (bit.impairs ? ImpairedValidity : 0);
    }
    return quality;
}

uint32_t ConvertQualFrom61850(uint32_t quality)
{
    // These bits have the same place on both sides and pass unchanged. The table has no row for
    // the validity bit, so it turns into no flag there.
    uint32_t flag = quality & (KIV_QUALITY_UNDEFINED_POSITION | KIV_QUALITY_RESERVED);
    for (const QualityBit& bit : QualityBits)
        flag |= quality & bit.quality ? bit.flag : 0;
    return flag;
}

double ConvertTimeFrom61850(const UTCtimeWyl::Bytes& time)
{
    return UTCtimeWyl(time.data()).AsDouble();
}

void ConvertTimeTo61850(UTCtimeWyl::Bytes& time)
{
    // Only the last byte, which holds the quality, is replaced; the seconds and their fraction
    // stay.
    time.back() = UTCtimeWyl(0, 0).timeQuality();
}

bool ItemTag61850::IsEqualVal(const kivVarData& other, uint8_t type) const
{
    // Compares only the length that both have, so "abc" and "ab" do not differ, nor does an empty
    // text from any other.
    const auto differ = [](std::string_view a, std::string_view b) {
        return a.substr(0, b.size()) != b.substr(0, a.size());
    };
    // The length is capped at the array's size, so the view cannot reach past the data.
    const auto textOf = [](const kivShortText& text) {
        return std::string_view(text.data, std::min<size_t>(text.length, KIV_SHORT_TEXT_SIZE));
    };
    switch (type) {
    case KIV_TYPE_BYTE:
        return value.byte != other.byte;
    case KIV_TYPE_INTEGER:
        return value.integer != other.integer;
    case KIV_TYPE_DOUBLE:
        return value.real != other.real;
    case KIV_TYPE_BLOCK:
        return differ(block, viewOf(other.block));
    case KIV_TYPE_SHORT_TEXT:
        return differ(textOf(value.text), textOf(other.text));
    // A value of any other type counts as unchanged.
    default:
        return false;
    }
}
