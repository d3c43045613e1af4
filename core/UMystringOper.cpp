#include "core/UMystringOper.h"

#include "core/FormatText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr std::size_t MaxMaskNumberLength = 255;

char toLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string mapped(std::string_view text, char (*change)(char))
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), change);
    return result;
}

bool isHexDigit(char c)
{
    return HexDigits.find(toLower(c)) != npos;
}

} // namespace

std::string TwoInt::ToStr() const
{
    return formatText("{%d,%d}", first, second);
}

std::string Int2Str(int value)
{
    return std::to_string(value);
}

std::string Int2Hex(int value)
{
    return formatText("%x", static_cast<unsigned>(value));
}

std::string Float2Str(double value)
{
    return formatText(" %f", value);
}

std::string Bool2Str(bool value)
{
    return value ? "true" : "false";
}

std::string bool2string(bool value)
{
    return Bool2Str(value);
}

std::string GetStrMinus(int n)
{
    return std::string(std::max(n, 0), '-');
}

int Str2Int(std::string_view text)
{
    return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

double Str2Float(std::string_view text)
{
    return std::strtod(std::string(text).c_str(), nullptr);
}

int Str2Hex(std::string_view text)
{
    return static_cast<int>(std::strtol(std::string("0x").append(text).c_str(), nullptr, 16));
}

bool Str2Bool(std::string_view text)
{
    const std::string lower = Str2LowerP(text);
    return lower == "true" || lower == "y" || lower == "1";
}

int GetNumberFromPointCommaStr(int& number, std::string_view text, std::string& rest)
{
    if (text.empty())
        return 0;
    const auto semicolon = text.find(';');
    number = Str2Int(text.substr(0, semicolon));
    rest = semicolon == npos ? "" : text.substr(semicolon + 1);
    return 1;
}

int GetFirstIdAfterPos(int& position, char delimiter, std::string_view text)
{
    const auto end = position < 0 ? npos : text.find(delimiter, position);
    if (end == npos)
        return -1;
    const int id = Str2Int(text.substr(position, end - position));
    position = static_cast<int>(end + 1);
    return id;
}

TwoInt GetMaskIndexAfterPos(std::string_view text, char delimiter, int& position)
{
    constexpr TwoInt none{-1, -1};
    const auto open = position < 0 ? npos : text.find('(', position);
    const auto close = text.find(')', open);
    if (close == npos)
        return none;
    const auto group = text.substr(open + 1, close - open - 1);
    const auto middle = group.find(delimiter);
    if (middle == npos)
        return none;
    position = static_cast<int>(close + 1);
    return {Str2Int(group.substr(0, middle)), Str2Int(group.substr(middle + 1, MaxMaskNumberLength))};
}

int OctStr2Buf(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return 0;
    if (!std::all_of(text.begin(), text.end(), isHexDigit))
        return -1;
    bytes.resize(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(Str2Hex(text.substr(2 * i, 2)));
    return static_cast<int>(bytes.size());
}

int OctStr2Buf(char* text, std::vector<std::uint8_t>& bytes)
{
    *std::remove(text, text + std::strlen(text), ' ') = '\0';
    return OctStr2Buf(std::string_view(text), bytes);
}

std::string hexText(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += {HexDigits[bytes[i] >> 4], HexDigits[bytes[i] & 0x0F]};
    return text;
}

std::uint16_t ReversBit(std::uint16_t value)
{
    constexpr unsigned bitZeroOfBothBytes = 0x0101;
    unsigned reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        reversed |= (value >> bit & bitZeroOfBothBytes) << (7 - bit);
    return static_cast<std::uint16_t>(reversed);
}

std::string Str2Lower(std::string& text)
{
    return text = Str2LowerP(text);
}

std::string Str2Upper(std::string& text)
{
    return text = Str2UpperP(text);
}

std::string Str2LowerP(std::string_view text)
{
    return mapped(text, toLower);
}

std::string Str2UpperP(std::string_view text)
{
    return mapped(text, toUpper);
}

std::string string2lower(std::string_view text)
{
    return Str2LowerP(text);
}

std::string string2upper(std::string_view text)
{
    return Str2UpperP(text);
}

int MyCompareSTLstringWOreg(std::string_view a, std::string_view b)
{
    return Str2UpperP(a).compare(Str2UpperP(b));
}

std::string TrimStr(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == npos ? std::string() : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string MyRestStr(std::string_view text, int position)
{
    const bool inside = position >= 0 && static_cast<std::size_t>(position) < text.size();
    return inside ? std::string(text.substr(position)) : std::string();
}
