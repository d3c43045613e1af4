#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A pair of integers, mostly a position in the object model: logical device and item.
struct TwoInt {
    int first = 0;
    int second = 0;

    /// "{first,second}"
    std::string ToStr() const;
    bool operator==(const TwoInt& other) const { return first == other.first && second == other.second; }
    bool operator!=(const TwoInt& other) const { return !(*this == other); }
};

// Numbers to text.
std::string Int2Str(int value);
/// Lower case, without leading zeros; a negative value as its two's complement.
std::string Int2Hex(int value);
/// A blank, then the value with six decimals.
std::string Float2Str(double value);
std::string Bool2Str(bool value);
std::string bool2string(bool value);
/// A rule of n dashes.
std::string GetStrMinus(int n);

// Text to numbers: the number that the text begins with, or 0.
int Str2Int(std::string_view text);
double Str2Float(std::string_view text);
int Str2Hex(std::string_view text);
/// True for "true", "y" and "1", in either case.
bool Str2Bool(std::string_view text);

/// Splits "number;rest" and gives 1; an empty text gives 0 and changes nothing. The rest may be the text itself.
int GetNumberFromPointCommaStr(int& number, std::string_view text, std::string& rest);
/// The number between position and the next delimiter, which position moves past; -1 when no delimiter follows.
int GetFirstIdAfterPos(int& position, char delimiter, std::string_view text);
/// The next group "(first,second)" of an index mask, which position moves past; {-1, -1} when there is none.
TwoInt GetMaskIndexAfterPos(std::string_view text, char delimiter, int& position);

// Hexadecimal text and bytes.
/// Reads two digits a byte and gives the count of bytes. An odd number of characters gives 0, and any other
/// character than a digit, a blank too, gives -1; the bytes are then untouched.
int OctStr2Buf(std::string_view text, std::vector<std::uint8_t>& bytes);
/// Without this, g++ would hand a literal to the overload that writes to its text.
inline int OctStr2Buf(const char* text, std::vector<std::uint8_t>& bytes)
{
    return OctStr2Buf(std::string_view(text), bytes);
}
/// The same for a writable text, from which the blanks are first removed in place.
int OctStr2Buf(char* text, std::vector<std::uint8_t>& bytes);
/// Two lower-case digits a byte, without separators.
std::string hexText(const std::uint8_t* bytes, std::size_t count);
/// Reverses the bits within each of the two bytes.
std::uint16_t ReversBit(std::uint16_t value);

// Case, of ASCII letters only. The first two change their argument as well.
std::string Str2Lower(std::string& text);
std::string Str2Upper(std::string& text);
std::string Str2LowerP(std::string_view text);
std::string Str2UpperP(std::string_view text);
std::string string2lower(std::string_view text);
std::string string2upper(std::string_view text);
/// Compares without regard to case ("register"): 0 when equal, otherwise the sign tells the order.
int MyCompareSTLstringWOreg(std::string_view a, std::string_view b);

// Searching.
inline bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

inline bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Cutting.
/// Without leading and trailing blanks; tabs and line ends stay.
std::string TrimStr(std::string_view text);
/// The text from position on; empty when position is outside it.
std::string MyRestStr(std::string_view text, int position);
