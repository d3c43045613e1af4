#include "core/FormatText.h"
#include "core/UMystringOper.h"
#include "core/UwylTime_ETC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr std::size_t MaxTimeTextLength = 255;
constexpr std::uint32_t NowSetBackMs = 50;

struct CalendarTime {
    std::tm fields{};
    int ms = 0;
};

/// Reads "2024-3-5 13:7:9.250".
std::optional<CalendarTime> parseCalendarTime(std::string_view text)
{
    constexpr int numberCount = 7;
    CalendarTime time;
    std::tm& tm = time.fields;
    if (std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%4d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &time.ms) != numberCount)
        return std::nullopt;
    tm.tm_year -= CalendarBaseYear;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return time;
}

int daysSince1984(std::time_t seconds)
{
    return static_cast<int>((seconds - BaseDay()) / SecondsPerDay);
}

std::uint32_t msOfDay(const timeval& time)
{
    const auto ms = time.tv_sec % SecondsPerDay * MsPerSecond + time.tv_usec / MicrosecondsPerMs;
    return static_cast<std::uint32_t>(ms > NowSetBackMs ? ms - NowSetBackMs : ms);
}

} // namespace

void UTCtimeWyl::SetFromDouble(double seconds)
{
    // What the 32 bits of the wire form cannot hold, a NaN too, becomes 0.
    if (!(std::abs(seconds) < UINT32_MAX + 1.0))
        seconds = 0;
    const double whole = std::trunc(seconds);
    SetUTCtimeWyl(static_cast<std::int64_t>(whole), static_cast<int>((seconds - whole) * MsPerSecond));
}

void UTCtimeWyl::UTCtimeWylFromStr(std::string_view text)
{
    const auto point = text.find('.');
    if (point == std::string_view::npos) {
        UTCtimeWylFromBuf(Bytes{}.data());
        return;
    }
    const auto seconds = static_cast<std::uint32_t>(Str2Int(text.substr(0, point)));
    SetUTCtimeWyl(seconds, Str2Int(text.substr(point + 1, MaxTimeTextLength)));
}

TimeOfDayWyl::TimeOfDayWyl()
{
    const timeval now = systemTime();
    const int days = daysSince1984(now.tv_sec);
    set(msOfDay(now), days, days == 0 ? ShortSize : LongSize);
}

TimeOfDayWyl::TimeOfDayWyl(std::string_view text)
{
    const auto time = parseCalendarTime(text);
    if (!time) {
        TimeOfDayWylFromStr(text);
        return;
    }
    const std::tm& tm = time->fields;
    const int seconds = (tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec;
    set(seconds * MsPerSecond + time->ms, GetDayTimeOfDayWyl(tm.tm_year, tm.tm_mon, tm.tm_mday), LongSize);
}

void TimeOfDayWyl::TimeOfDayWylFromStr(std::string_view text)
{
    const auto point = text.find('.');
    if (point == std::string_view::npos)
        set(Str2Int(text), 0, ShortSize);
    else
        set(Str2Int(text), Str2Int(text.substr(point + 1)), LongSize);
}

void TimeOfDayWyl::set(std::uint32_t ms, int days, int length)
{
    writeBigEndian(bytes_.data(), ShortSize, ms);
    writeBigEndian(&bytes_[ShortSize], DaysSize, days);
    length_ = length;
}

int Date2DayTimeOfDayWyl()
{
    return daysSince1984(systemTime().tv_sec);
}

int GetDayTimeOfDayWyl(int year, int month, int day)
{
    std::tm midnight{};
    midnight.tm_year = year;
    midnight.tm_mon = month;
    midnight.tm_mday = day;
    // Not the local midnight, which east of Greenwich still falls on the day before.
    return daysSince1984(timegm(&midnight));
}

std::uint32_t GetNowMs()
{
    return msOfDay(systemTime());
}

std::string BufUTCtimeWyl2String(const std::uint8_t* bytes, int length)
{
    const UTCtimeWyl time = length >= UTCtimeWyl::Size ? UTCtimeWyl(bytes) : UTCtimeWyl();
    const std::tm utc = utcCalendar(time.sec());
    return formatText("%d-%d-%d %d:%d:%d.%d", utc.tm_year + CalendarBaseYear, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                      utc.tm_min, utc.tm_sec, time.ms());
}

void string2BufUTCtimeWyl(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    auto parsed = parseCalendarTime(text);
    const auto time =
        parsed ? UTCtimeWyl(std::mktime(&parsed->fields), parsed->ms) : UTCtimeWyl(systemTime().tv_sec, 0);
    bytes.resize(std::max(bytes.size(), time.bytes().size()));
    std::copy(time.bytes().begin(), time.bytes().end(), bytes.begin());
}
