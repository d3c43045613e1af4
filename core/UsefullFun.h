#pragma once

// Text helpers beside those of UMystringOper.h: the line itself has no need of them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StringList;

struct wylPointQt {
    int x = 0;
    int y = 0;
};
using PointArray = std::array<wylPointQt, 10>;

/// Reads "(first|second)" of a user data set mask; 0, or -1 when the text holds none.
int GetTwoIntByUdsMask(std::string_view text, std::string_view other, int& first, int& second);
/// Reads the "(x|y)" that ends each entry between semicolons, passing over entries without one.
void GetArrayPosition(std::string_view text, int& count, PointArray& points);

/// As OctStr2Buf, for digits separated by dashes.
int MACstr2Buf(std::string_view text, std::vector<std::uint8_t>& bytes);
/// " 0a ff"
std::string Buf2StrHex(const std::uint8_t* bytes, int count);
/// "aff": hexadecimal without leading zeros.
std::string BufAsOString(const std::uint8_t* bytes, int count);
/// Eight binary digits a byte.
std::string BufAsBString(const std::uint8_t* bytes, int count);

/// The destination has room for the source, and may be the source.
char* TrimStr(char* destination, const char* source);
/// An IP address with underscores for its dots.
std::string IPdot2IPds(std::string_view text);

/// What stands before the key, and in rest what follows it; the whole text when the key does not occur.
std::string FindAndCutStr(std::string_view key, std::string_view text, std::string& rest);
/// Takes what stands before the delimiter off the text and gives it trimmed; empty when there is no delimiter.
std::string GetPrefByDelim(std::string& text, std::string_view delimiter);
/// The position of the nth delimiter, counted from 1, or -1.
int GetDelimPos(std::string_view text, char delimiter, int n);
/// The number of "$" in the name, and in last what follows the last of them.
int GetDolCount(std::string_view name, std::string& last);

/// Whether entry i of the list contains the key.
bool PrefInStr(std::string_view key, const StringList* list, int i);
/// The first entry that carries this object, or -1.
int FindIdObjByPtr(const void* object, const StringList* list);
