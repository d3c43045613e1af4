#include "core/xtoa.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace {

constexpr unsigned MinBase = 2;
constexpr unsigned MaxBase = 36;
constexpr int Decimal = 10;

/// The exported functions share this rather than call each other, since a host may have its own of those names.
char* writeNumber(std::uint64_t value, char* buffer, unsigned base, bool negative)
{
    char* end = buffer;
    if (base >= MinBase && base <= MaxBase) {
        if (negative)
            *end++ = '-';
        char digits[std::numeric_limits<std::uint64_t>::digits];
        const auto written = std::to_chars(digits, std::end(digits), negative ? -value : value, static_cast<int>(base));
        end = std::copy(digits, written.ptr, end);
    }
    *end = '\0';
    return buffer;
}

} // namespace

void xtoa(std::uint64_t value, char* buffer, unsigned base, int negative)
{
    writeNumber(value, buffer, base, negative != 0);
}

char* itoa(std::int32_t value, char* buffer, int base)
{
    if (base == Decimal)
        return writeNumber(value, buffer, base, value < 0);
    return writeNumber(static_cast<std::uint32_t>(value), buffer, base, false);
}

char* ltoa(std::int64_t value, char* buffer, int base)
{
    return writeNumber(value, buffer, base, base == Decimal && value < 0);
}

char* ultoa(std::uint64_t value, char* buffer, int base)
{
    return writeNumber(value, buffer, base, false);
}
