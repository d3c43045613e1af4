#include "core/UwylTime_ETC.h"

#include "core/FormatText.h"

#include <algorithm>

namespace {

/// The time quality of our own stamps: accurate to 10 bits of the fraction.
constexpr std::uint8_t OwnTimeQuality = 0x0A;

} // namespace

int MS2UTCmsec(int ms, std::uint32_t& fraction)
{
    if (ms < 0 || ms >= MsPerSecond)
        return -1;
    // Single precision on purpose: it decides the last bit on the wire.
    const float seconds = static_cast<float>(ms) / MsPerSecond;
    fraction = static_cast<std::uint32_t>(seconds * UtcFractionSteps);
    return 0;
}

void UTCtimeWyl::SetNow()
{
    const timeval now = systemTime();
    SetUTCtimeWyl(now.tv_sec, static_cast<int>(now.tv_usec / MicrosecondsPerMs));
}

void UTCtimeWyl::SetUTCtimeWyl(std::int64_t sec, int ms)
{
    sec_ = sec;
    ms_ = ms;
    std::uint32_t fraction = 0;
    MS2UTCmsec(ms, fraction);
    writeBigEndian(bytes_.data(), SecondsSize, static_cast<std::uint32_t>(sec));
    writeBigEndian(bytes_.data() + SecondsSize, UtcFractionSize, fraction);
    bytes_.back() = OwnTimeQuality;
}

std::string UTCtimeWyl::UTCtimeWyl2BigStr() const
{
    const std::tm local = localCalendar(sec_);
    char buffer[64];
    const char* const calendar = asctime_r(&local, buffer);
    return formatText("%s ms= %d timeQuality = %x", calendar ? calendar : "", ms_, timeQuality());
}

TimeOfDayWyl::TimeOfDayWyl(const std::uint8_t* bytes, int length)
{
    if (length != ShortSize && length != LongSize)
        return;
    std::copy_n(bytes, length, bytes_.begin());
    length_ = length;
}

std::time_t TimeOfDayWyl::TimeOfDayWyl2time_t() const
{
    return BaseDay() + std::time_t{days()} * SecondsPerDay + ms() / MsPerSecond;
}

std::string TimeOfDayWyl::TimeOfDayWyl2FullStrVal() const
{
    const std::tm utc = utcCalendar(TimeOfDayWyl2time_t());
    return formatText("%d-%d.%d: %d.%d.%d:%u", utc.tm_year + CalendarBaseYear, utc.tm_mday, utc.tm_mon + 1, utc.tm_hour,
                      utc.tm_min, utc.tm_sec, ms() % MsPerSecond);
}
