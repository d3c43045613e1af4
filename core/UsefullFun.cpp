#include "core/UsefullFun.h"

#include "core/ObjectRef.h"
#include "core/UMyFOper.h"
#include "core/UMystringOper.h"
#include "core/UStringList.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::size_t MaxRestLength = 512;

} // namespace

int GetTwoIntByUdsMask(std::string_view text, std::string_view /*other*/, int& first, int& second)
{
    int position = 0;
    const TwoInt pair = GetMaskIndexAfterPos(text, '|', position);
    if (position == 0)
        return -1;
    first = pair.first;
    second = pair.second;
    return 0;
}

void GetArrayPosition(std::string_view text, int& count, PointArray& points)
{
    count = 0;
    for (std::string rest(text); !rest.empty() && count < static_cast<int>(points.size());) {
        const std::string entry = FindAndCutStr(";", rest, rest);
        const auto group = entry.rfind('(');
        if (group != npos && GetTwoIntByUdsMask(entry.substr(group), {}, points[count].x, points[count].y) == 0)
            ++count;
    }
}

int MACstr2Buf(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    std::string digits;
    std::remove_copy(text.begin(), text.end(), std::back_inserter(digits), '-');
    return OctStr2Buf(digits, bytes);
}

std::string Buf2StrHex(const std::uint8_t* bytes, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ' ' + hexText(bytes + i, 1);
    return text;
}

std::string BufAsOString(const std::uint8_t* bytes, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Int2Hex(bytes[i]);
    return text;
}

std::string BufAsBString(const std::uint8_t* bytes, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::bitset<8>(bytes[i]).to_string();
    return text;
}

char* TrimStr(char* destination, const char* source)
{
    const std::string trimmed = TrimStr(source);
    std::memcpy(destination, trimmed.c_str(), trimmed.size() + 1);
    return destination;
}

std::string IPdot2IPds(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), '.', '_');
    return result;
}

std::string FindAndCutStr(std::string_view key, std::string_view text, std::string& rest)
{
    const auto position = text.find(key);
    std::string before(text.substr(0, position));
    rest = position == npos ? "" : text.substr(position + key.size());
    return before;
}

std::string GetPrefByDelim(std::string& text, std::string_view delimiter)
{
    if (!contains(text, delimiter))
        return {};
    const std::string prefix = FindAndCutStr(delimiter, text, text);
    text.resize(std::min(text.size(), MaxRestLength));
    return TrimStr(prefix);
}

int GetDelimPos(std::string_view text, char delimiter, int n)
{
    for (std::size_t i = 0; i < text.size() && n > 0; ++i)
        if (text[i] == delimiter && --n == 0)
            return static_cast<int>(i);
    return -1;
}

int GetDolCount(std::string_view name, std::string& last)
{
    const auto count = std::count(name.begin(), name.end(), ObjectRef::PartSeparator);
    last = count == 0 ? std::string(name) : GetLastVar(name);
    return static_cast<int>(count);
}

bool PrefInStr(std::string_view key, const StringList* list, int i)
{
    return list && i >= 0 && i < list->Count() && contains(list->Strings(i), key);
}

int FindIdObjByPtr(const void* object, const StringList* list)
{
    return list ? GetIdxObj(*list, object) : -1;
}
