/*
 * Converts variant records between types, renders them as text and passes a manual source's value
 * on to its related tags. Text is the common form: for a number, a record that is not a double is
 * rendered by textOf and then parsed, while a double is used directly. TYPE tells which union
 * member is valid, so the helpers check it before they read, and ConvertVarToType changes it only
 * once the new value is in place.
 */
#include "driver/kivMod.h"

#include "core/FormatText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::string textOf(const kivVariant& record)
{
    const kivVarData& value = record.value;
    switch (record.TYPE) {
    case KIV_TYPE_BYTE:
        return std::to_string(value.byte);
    case KIV_TYPE_INTEGER:
        return std::to_string(value.integer);
    case KIV_TYPE_DOUBLE:
        return formatText("%f", value.real);
    case KIV_TYPE_BLOCK:
        return std::string(viewOf(value.block));
    case KIV_TYPE_SHORT_TEXT:
        // A length above KIV_SHORT_TEXT_SIZE would read past the array, so it is capped.
        return std::string(value.text.data, std::min<size_t>(value.text.length, KIV_SHORT_TEXT_SIZE));
    default:
        return {};
    }
}

double realOf(const kivVariant& record)
{
    return record.TYPE == KIV_TYPE_DOUBLE ? record.value.real : std::strtod(textOf(record).c_str(), nullptr);
}

/// The whole part, or the nearest end of the range.
int64_t truncated(double real)
{
    // 2^63 is exact as a double, INT64_MAX is not, and a cast from outside the range is undefined.
    // So 1e19 gives INT64_MAX and -1e19 gives INT64_MIN.
    constexpr double Range = 0x1p63;
    if (std::isnan(real))
        return 0;
    return real >= Range ? INT64_MAX : static_cast<int64_t>(std::max(real, -Range));
}

int64_t integerOf(const kivVariant& record)
{
    if (record.TYPE == KIV_TYPE_DOUBLE)
        return truncated(record.value.real);
    // Parsing stops at the first character that does not fit: the text "12.7" gives 12, an empty
    // one 0.
    return std::strtoll(textOf(record).c_str(), nullptr, 10);
}

std::string timeText(const kivSrvInterface& services, double time)
{
    kivTimeParts t{};
    // Without this service the parts stay zero and print as 00/00/00 00:00:00.000.
    if (services.SplitTime)
        services.SplitTime(time, &t);
    return formatText("%02d/%02d/%02d %02d:%02d:%02d.%03d", t.day, t.month, t.year, t.hour, t.minute, t.second,
                      t.millisecond);
}

std::string valueText(const kivVariant& record)
{
    switch (record.TYPE) {
    case KIV_TYPE_BYTE:
        return formatText("VALUE=0x%X", record.value.byte);
    case KIV_TYPE_INTEGER:
        return formatText("VALUE=%lld", static_cast<long long>(record.value.integer));
    case KIV_TYPE_DOUBLE:
        return formatText("VALUE=%f", record.value.real);
    case KIV_TYPE_BLOCK:
        return formatText("VALUE=(%d)", record.value.block.length);
    case KIV_TYPE_SHORT_TEXT:
        return formatText("VALUE=(%32s)", textOf(record).c_str());
    default:
        return "VALUE=UNDEF";
    }
}

void applyConversion(const kivConversion& conversion, kivVariant& record)
{
    if (conversion.kind == KIV_CONVERSION_INVERSION && conversion.inverted && record.TYPE == KIV_TYPE_BYTE)
        record.value.byte = !record.value.byte;
    if (conversion.kind != KIV_CONVERSION_LINEAR || conversion.linear.scale == 0)
        return;
    // Undoes value = raw * scale + offset. With offset 5 and scale 2, 24 becomes 9.5, which a
    // double keeps and an integer record cuts to 9. Records of other types stay unchanged.
    const double scaled = (realOf(record) - conversion.linear.offset) / conversion.linear.scale;
    if (record.TYPE == KIV_TYPE_DOUBLE)
        record.value.real = scaled;
    else if (record.TYPE == KIV_TYPE_INTEGER)
        record.value.integer = truncated(scaled);
}

} // namespace

void CKivProtocol::ConvertVarToType(kivVariant* value, uint8_t type) const
{
    if (!value || value->TYPE == type || type > KIV_TYPE_SHORT_TEXT)
        return;
    // Taken before the old block is freed and the union overwritten, because a new block is filled
    // from it.
    const std::string text = textOf(*value);
    kivVarData converted{};
    // Only the low eight bits are kept, so 300 becomes 44.
    if (type == KIV_TYPE_BYTE)
        converted.byte = static_cast<uint8_t>(integerOf(*value));
    else if (type == KIV_TYPE_INTEGER)
        converted.integer = integerOf(*value);
    else if (type == KIV_TYPE_DOUBLE)
        converted.real = realOf(*value);
    else if (type == KIV_TYPE_SHORT_TEXT)
        converted.text.length = static_cast<uint8_t>(text.copy(converted.text.data, KIV_SHORT_TEXT_SIZE));

    // Has to happen while the record still holds the block, which the assignment below overwrites.
    if (value->TYPE == KIV_TYPE_BLOCK && m_srv->FreeVariantBlock)
        m_srv->FreeVariantBlock(value);
    value->value = converted;
    if (type == KIV_TYPE_BLOCK)
        m_srv->SetVariantBlock(value, text.data(), static_cast<uint32_t>(text.size()));
    value->TYPE = type;
}

void CKivProtocol::KivVariantToText(std::string& text, const kivVariant* value) const
{
    text = formatText("DT=%s DTCP=%s FLAG=0x%X TYPE=%d %s cot=%d", timeText(*m_srv, value->DT).c_str(),
                      timeText(*m_srv, value->DTCP).c_str(), value->FLAG, value->TYPE, valueText(*value).c_str(),
                      value->cot);
}

int CKivProtocol::ManualSrcByPass(kivTag* tag, const kivVariant* value) const
{
    if (!tag || !value || tag->kind != KIV_TAG_MANUAL_SOURCE || !m_srv->FindTag || !m_srv->CopyVariant)
        return 0;
    for (uint32_t i = 0; i < tag->relatedCount; ++i) {
        kivTag* const target = m_srv->FindTag(m_line, tag->related[i]->number);
        // A new copy for each target, so that one target's conversion does not carry over into the
        // next.
        const VariantPtr copy = newVariant();
        if (!target || !copy)
            continue;
        m_srv->CopyVariant(copy.get(), value);
        if (target->conversion)
            applyConversion(*target->conversion, *copy);
        m_srv->WriteTagValue(target, copy.get());
    }
    return static_cast<int>(tag->relatedCount);
}
