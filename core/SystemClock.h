#pragma once

#include <ctime>
#include <sys/time.h>

constexpr int MsPerSecond = 1000;
constexpr int MicrosecondsPerMs = 1000;
constexpr int SecondsPerDay = 86400;
/// The year that std::tm counts from.
constexpr int CalendarBaseYear = 1900;

/// Seconds and microseconds from one reading of the clock, so that they belong together.
inline timeval systemTime()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return now;
}

inline std::tm localCalendar(std::time_t seconds)
{
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

inline std::tm utcCalendar(std::time_t seconds)
{
    std::tm calendar{};
    gmtime_r(&seconds, &calendar);
    return calendar;
}
