#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace host {

/// Nothing unless the whole text is a number that fits.
template <class Number>
std::optional<Number> parseNumber(std::string_view text)
{
    Number number{};
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return number;
}

} // namespace host
