// Tags and lengths only: enough to find an embedded value without decoding or copying it.

#include "osi/BerFraming.h"

namespace {

constexpr uint8_t HighTagNumber = 0x1F;
constexpr uint8_t MoreOctets = 0x80;
constexpr uint8_t LongLength = 0x80;
constexpr size_t MostTagOctets = 4;
constexpr size_t MostLengthOctets = 4;
/// Deeper nesting is left to the codec, which has limits of its own.
constexpr int MostNesting = 32;

/// Where the length octets begin; nothing when the identifier does not end by the limit.
std::optional<size_t> afterIdentifier(const uint8_t* bytes, size_t at, size_t limit)
{
    if (at >= limit)
        return std::nullopt;
    if ((bytes[at] & HighTagNumber) != HighTagNumber)
        return at + 1;
    for (size_t next = at + 1; next < limit && next - at <= MostTagOctets; ++next) {
        if ((bytes[next] & MoreOctets) == 0)
            return next + 1;
    }
    return std::nullopt;
}

bool fillsContents(const uint8_t* bytes, const BerElement& element, int depth)
{
    if (!element.isConstructed())
        return true;
    if (depth >= MostNesting)
        return false;
    for (size_t next = element.contentAt; next < element.end;) {
        const auto inner = berElementAt(bytes, next, element.end);
        if (!inner || !fillsContents(bytes, *inner, depth + 1))
            return false;
        next = inner->end;
    }
    return true;
}

} // namespace

std::optional<BerElement> berElementAt(const uint8_t* bytes, size_t at, size_t limit)
{
    const auto lengthAt = afterIdentifier(bytes, at, limit);
    if (!lengthAt || *lengthAt >= limit)
        return std::nullopt;
    size_t contentAt = *lengthAt + 1;
    size_t length = bytes[*lengthAt];
    if (length & LongLength) {
        const size_t octets = length & ~size_t{LongLength};
        if (octets == 0 || octets > MostLengthOctets || contentAt + octets > limit)
            return std::nullopt; // Indefinite, or too long to be true.
        length = 0;
        for (size_t i = 0; i < octets; ++i)
            length = length << 8 | bytes[contentAt + i];
        contentAt += octets;
    }
    if (length > limit - contentAt)
        return std::nullopt;
    return BerElement{bytes[at], at, contentAt, contentAt + length};
}

bool isWellFramed(const uint8_t* bytes, const BerElement& element)
{
    return fillsContents(bytes, element, 0);
}
