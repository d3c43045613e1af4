#pragma once

#include "include/kivHost.h"

#include <iosfwd>
#include <string>

namespace host {

/// The contents of a value record, held on their own.
struct TagValue {
    uint8_t type = KIV_TYPE_NONE;
    int64_t integer = 0; ///< Of a byte or an integer.
    double real = 0;
    std::string text; ///< Of a block or a short text.
    uint32_t flags = 0;
    double handedOver = 0; ///< DT.
    double sourceTime = 0; ///< DTCP.
    uint8_t cause = KIV_CAUSE_NONE;

    static TagValue ofByte(uint8_t byte);
    static TagValue ofInteger(int64_t integer);
    static TagValue ofDouble(double real);
    static TagValue ofBlock(std::string bytes);
    static TagValue ofShortText(std::string text);
    static TagValue of(const kivVariant& record);

    TagValue withFlags(uint32_t quality) const;
    TagValue withCause(uint8_t newCause) const;
};

/// Compares all but the times.
bool operator==(const TagValue& a, const TagValue& b);
inline bool operator!=(const TagValue& a, const TagValue& b)
{
    return !(a == b);
}

/// Value, quality and acknowledgement in words, as `1  good  command accepted`.
std::string describe(const TagValue& value);
std::ostream& operator<<(std::ostream& out, const TagValue& value);

} // namespace host
