/*
 * Turns text with backslash escapes into bytes by consuming a view from the front. The helpers
 * shorten the view they are given, so each one continues where the last stopped. An escape that
 * yields no byte is dropped and the conversion goes on.
 */
#include "driver/kivMod.h"

#include <algorithm>
#include <charconv>

namespace {

/// Takes a number of at most `digits` digits off the front of the text.
std::optional<uint8_t> takeNumber(std::string_view& text, size_t digits, int base)
{
    unsigned number = 0;
    const auto result = std::from_chars(text.data(), text.data() + std::min(digits, text.size()), number, base);
    // On failure the text stays untouched, which lets takeEscape look at the same character as a
    // letter next.
    if (result.ec != std::errc())
        return std::nullopt;
    text.remove_prefix(result.ptr - text.data());
    return static_cast<uint8_t>(number);
}

char takeCharacter(std::string_view& text)
{
    const char character = text.front();
    text.remove_prefix(1);
    return character;
}

/// Takes what follows a backslash off the front of the text.
std::optional<uint8_t> takeEscape(std::string_view& text)
{
    if (text.empty())
        return std::nullopt;
    // Decimal is tried first and takes three digits at most: \0659 gives the byte 65, and the 9
    // follows as a plain character.
    if (const auto decimal = takeNumber(text, 3, 10))
        return decimal;
    const char character = takeCharacter(text);
    if (character == 'x' || character == 'X')
        return takeNumber(text, 2, 16);
    if (character == '\\')
        return character;
    return std::nullopt;
}

} // namespace

int CKivProtocol::AsciiToByteArray(const char* text, uint8_t* bytes, int max)
{
    if (!text || !bytes)
        return -1;
    int count = 0;
    // The limit counts bytes written, not characters read. With room enough, a\qb gives two bytes,
    // a and b, because the unknown escape adds none.
    for (std::string_view rest = text; !rest.empty() && count < max;) {
        const char character = takeCharacter(rest);
        if (character != '\\')
            bytes[count++] = character;
        else if (const auto byte = takeEscape(rest))
            bytes[count++] = *byte;
    }
    return count;
}
