#pragma once

#include "core/ByteOrder.h"
#include "core/SystemClock.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The fraction of a UtcTime counts this many steps to the second, in this many bytes.
constexpr int UtcFractionSteps = 1 << 24;
constexpr int UtcFractionSize = 3;

/// The UtcTime fraction of 0..999 ms; 0, or -1 and the fraction is untouched.
int MS2UTCmsec(int ms, std::uint32_t& fraction);

/// The milliseconds nearest to the 3 bytes of a UtcTime fraction, which may be 1000; gives 0.
inline int Buf2MS(const std::uint8_t* bytes, int& ms)
{
    const std::int64_t fraction = readBigEndian(bytes, UtcFractionSize);
    ms = static_cast<int>((fraction * MsPerSecond + UtcFractionSteps / 2) / UtcFractionSteps);
    return 0;
}

/// An MMS UtcTime: its wire form (seconds since 1970, fraction, time quality) and the decoded numbers.
class UTCtimeWyl {
public:
    static constexpr int Size = 8;
    using Bytes = std::array<std::uint8_t, Size>;

    /// The current time.
    UTCtimeWyl() { SetNow(); }
    UTCtimeWyl(std::int64_t sec, int ms) { SetUTCtimeWyl(sec, ms); }
    /// From Size bytes of wire form.
    explicit UTCtimeWyl(const std::uint8_t* bytes) { UTCtimeWylFromBuf(bytes); }
    explicit UTCtimeWyl(std::string_view text) { UTCtimeWylFromStr(text); }

    std::int64_t sec() const { return sec_; }
    int ms() const { return ms_; }
    const Bytes& bytes() const { return bytes_; }
    std::uint8_t timeQuality() const { return bytes_.back(); }
    /// Seconds since 1970, as the host counts time.
    double AsDouble() const { return static_cast<double>(sec_) + static_cast<double>(ms_) / MsPerSecond; }

    void SetNow();
    void SetUTCtimeWyl(std::int64_t sec, int ms);
    void UTCtimeWylFromBuf(const std::uint8_t* bytes)
    {
        for (int i = 0; i < Size; ++i)
            bytes_[i] = bytes[i];
        ToVar();
    }
    /// Decodes the wire form into the numbers.
    void ToVar()
    {
        sec_ = readBigEndian(bytes_.data(), SecondsSize);
        Buf2MS(bytes_.data() + SecondsSize, ms_);
    }
    /// For the log: local calendar time, milliseconds and time quality.
    std::string UTCtimeWyl2BigStr() const;

    void SetFromDouble(double seconds);
    /// From "seconds.milliseconds"; a text without a point gives the all-zero value.
    void UTCtimeWylFromStr(std::string_view text);
    /// The current system time, not that of a value.
    static timeval ToSystemTime() { return systemTime(); }

private:
    static constexpr int SecondsSize = 4;

    Bytes bytes_{};
    std::int64_t sec_ = 0;
    int ms_ = 0;
};

/// In seconds.
inline double operator-(const UTCtimeWyl& a, const UTCtimeWyl& b)
{
    return a.AsDouble() - b.AsDouble();
}

/// Seconds from 1970 to 1984-01-01, the day that a TimeOfDay counts from.
constexpr std::time_t BaseDay()
{
    return 441763200;
}

/// An MMS TimeOfDay or BinaryTime: milliseconds since midnight and, in the long form, days since 1984.
class TimeOfDayWyl {
public:
    static constexpr int ShortSize = 4;
    static constexpr int LongSize = 6;
    using Bytes = std::array<std::uint8_t, LongSize>;

    /// The current time.
    TimeOfDayWyl();
    /// From the wire form; any length but the two sizes gives the all-zero long value.
    TimeOfDayWyl(const std::uint8_t* bytes, int length);
    /// From "2024-3-5 13:7:9.250"; any other text is read as by TimeOfDayWylFromStr.
    explicit TimeOfDayWyl(std::string_view text);

    std::uint32_t ms() const { return readBigEndian(bytes_.data(), ShortSize); }
    std::uint16_t days() const { return static_cast<std::uint16_t>(readBigEndian(&bytes_[ShortSize], DaysSize)); }
    int length() const { return length_; }
    const Bytes& bytes() const { return bytes_; }

    std::time_t TimeOfDayWyl2time_t() const;
    /// For the log, in UTC: "2024-5.3: 13.7.9:250" is the 5th of March.
    std::string TimeOfDayWyl2FullStrVal() const;
    /// From "milliseconds" or "milliseconds.days".
    void TimeOfDayWylFromStr(std::string_view text);

private:
    static constexpr int DaysSize = LongSize - ShortSize;
    void set(std::uint32_t ms, int days, int length);

    Bytes bytes_{};
    int length_ = LongSize;
};

/// Today (UTC) in days since 1984.
int Date2DayTimeOfDayWyl();
/// A calendar date in days since 1984; the year counts from 1900 and the month from 0.
int GetDayTimeOfDayWyl(int year, int month, int day);
/// Milliseconds since midnight UTC, set back by 50.
std::uint32_t GetNowMs();
/// A UtcTime as "2024-3-5 13:7:9.250" in UTC; the current time when there are too few bytes.
std::string BufUTCtimeWyl2String(const std::uint8_t* bytes, int length);
/// Such a text, taken as local time, as a UtcTime; the current second when it does not parse.
void string2BufUTCtimeWyl(std::string_view text, std::vector<std::uint8_t>& bytes);
