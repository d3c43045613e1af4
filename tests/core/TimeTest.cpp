/*
 * Checks two wire forms of time, eight bytes of UTC and four or six bytes of time of day, against
 * exact bytes and texts. The limits of rounding, length and time zone get their own cases.
 */
#include "core/UwylTime_ETC.h"

#include <gmock/gmock.h>

#include <cstdlib>

using testing::ElementsAre;

TEST(UtcTime, BuildsTheWireForm)
{
    // Half a second is 0x800000 of a 24-bit fraction.
    EXPECT_THAT(UTCtimeWyl(0x12345678, 500).bytes(), ElementsAre(0x12, 0x34, 0x56, 0x78, 0x80, 0, 0, 0x0A));
    // A full 1000 ms gives a zero fraction and is not carried into the seconds.
    EXPECT_THAT(UTCtimeWyl(1, 1000).bytes(), ElementsAre(0, 0, 0, 1, 0, 0, 0, 0x0A));
    std::uint32_t fraction = 0;
    MS2UTCmsec(999, fraction);
    // 0.999 * 2^24 is 16760438.78, which is rounded up.
    EXPECT_EQ(fraction, 16760439u);
    for (int ms = 0; ms < 1000; ++ms)
        EXPECT_EQ(UTCtimeWyl(UTCtimeWyl(0, ms).bytes().data()).ms(), ms);
}

TEST(UtcTime, DecodesUnsignedSecondsAndRoundsTheFraction)
{
    const std::uint8_t latest[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x2A};
    const UTCtimeWyl time(latest);
    EXPECT_EQ(time.sec(), 4294967295);
    // The largest fraction rounds up to a whole second here and to 1000 ms in the text, while
    // sec() keeps its value.
    EXPECT_EQ(time.AsDouble(), 4294967296.0);
    EXPECT_THAT(time.UTCtimeWyl2BigStr(), testing::EndsWith(" 2106\n ms= 1000 timeQuality = 2a"));
}

TEST(UtcTime, ConvertsFromAndToText)
{
    const UTCtimeWyl time("1709644029.250");
    EXPECT_EQ(BufUTCtimeWyl2String(time.bytes().data(), 8), "2024-3-5 13:7:9.250");
    // Without a dot the text is not accepted, and even the quality byte stays zero.
    EXPECT_THAT(UTCtimeWyl("17").bytes(), testing::Each(0));
}

TEST(TimeOfDay, ReadsBothFormsAndNoOther)
{
    // 0x03E8 is 1000 ms after midnight; day 31 after 1 January 1984 is 1 February. A length of
    // five fits neither form and yields the base day.
    const std::uint8_t bytes[] = {0, 0, 0x03, 0xE8, 0, 31};
    EXPECT_EQ(TimeOfDayWyl(bytes, 4).TimeOfDayWyl2FullStrVal(), "1984-1.1: 0.0.1:0");
    EXPECT_EQ(TimeOfDayWyl(bytes, 6).TimeOfDayWyl2FullStrVal(), "1984-1.2: 0.0.1:0");
    EXPECT_EQ(TimeOfDayWyl(bytes, 5).TimeOfDayWyl2time_t(), BaseDay());
    EXPECT_THAT(TimeOfDayWyl("1000.31").bytes(), testing::ElementsAreArray(bytes));
    EXPECT_EQ(TimeOfDayWyl("1000").length(), 4);
}

TEST(TimeOfDay, ADateKeepsItsDayEastOfGreenwich)
{
    // POSIX counts offsets westward, so -3 lies three hours east of Greenwich. The time of day
    // keeps 13:07, whereas the UTC form moves to 10:07.
    setenv("TZ", "MSK-3", 1);
    tzset();
    EXPECT_EQ(TimeOfDayWyl("2024-3-5 13:7:9.250").TimeOfDayWyl2FullStrVal(), "2024-5.3: 13.7.9:250");
    std::vector<std::uint8_t> bytes;
    string2BufUTCtimeWyl("2024-3-5 13:7:9.250", bytes);
    EXPECT_EQ(BufUTCtimeWyl2String(bytes.data(), 8), "2024-3-5 10:7:9.250");
    unsetenv("TZ");
    tzset();
}
