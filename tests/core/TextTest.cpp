/*
 * Pins the text helpers by their edge results: number formatting and parsing, hexadecimal bytes,
 * masks, separated lists and trimming. Several of the parsers keep their place in a position or a
 * remaining string, so consecutive calls in a test depend on each other.
 */
#include "core/FormatText.h"
#include "core/UMystringOper.h"
#include "core/UsefullFun.h"
#include "core/xtoa.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Text, OnlyDecimalNumbersShowASign)
{
    // The longest text below needs 65 bytes: 64 binary digits and the terminator.
    char buffer[66];
    EXPECT_STREQ(itoa(INT32_MIN, buffer, 10), "-2147483648");
    EXPECT_STREQ(itoa(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(itoa(0, buffer, 2), "0");
    EXPECT_STREQ(itoa(5, buffer, 0), "");
    EXPECT_STREQ(ltoa(INT64_MIN, buffer, 10), "-9223372036854775808");
    EXPECT_EQ(ltoa(-1, buffer, 2), std::string(64, '1'));
    EXPECT_STREQ(ultoa(35, buffer, 36), "z");
}

TEST(Text, FormatsAnyLength)
{
    // With the trailing 7 the results are 255, 256 and 257 characters long, on both sides of 256.
    // The percent signs arrive as an argument and must come out untouched.
    for (const int length : {254, 255, 256, 5000}) {
        const std::string text(length, '%');
        EXPECT_EQ(formatText("%s%d", text.c_str(), 7), text + '7');
    }
}

TEST(Text, ReadsNumbersNoFurtherThanTheView)
{
    // The view ends before the 3, although that digit follows in memory.
    EXPECT_EQ(Str2Int(std::string_view(" -123", 4)), -12);
    EXPECT_EQ(Str2Hex("fFg"), 255);
    EXPECT_TRUE(Str2Bool("Y"));
    EXPECT_FALSE(Str2Bool("yes"));
    // Reversing all 16 bits would give 0x0180 again; reversing inside each byte turns 0x01 into
    // 0x80 and 0x80 into 0x01.
    EXPECT_EQ(ReversBit(0x0180), 0x8001);
}

TEST(Text, ReadsHexadecimalBytes)
{
    std::vector<std::uint8_t> bytes;
    char spaced[] = " 05 Fb 00";
    EXPECT_EQ(OctStr2Buf(spaced, bytes), 3);
    EXPECT_EQ(OctStr2Buf("abc", bytes), 0);
    EXPECT_EQ(OctStr2Buf("000g", bytes), -1);
    // Neither the odd length (0) nor the bad digit (-1) disturbed the bytes of the first call.
    EXPECT_THAT(bytes, ElementsAre(0x05, 0xFB, 0x00));
    EXPECT_EQ(MACstr2Buf("0a-FF", bytes), 2);
    EXPECT_EQ(Buf2StrHex(bytes.data(), 2), " 0a ff");
}

TEST(Text, WalksMasksAndNumberLists)
{
    int position = 0;
    const char* const mask = "(1,20) (3,4)(5)";
    EXPECT_EQ(GetMaskIndexAfterPos(mask, ',', position).ToStr(), "{1,20}");
    EXPECT_EQ(GetMaskIndexAfterPos(mask, ',', position).ToStr(), "{3,4}");
    EXPECT_EQ(GetMaskIndexAfterPos(mask, ',', position).ToStr(), "{-1,-1}");
    // Index 12 is the bracket of "(5)", which has no comma; the failed search leaves the position
    // there.
    EXPECT_EQ(position, 12);

    position = 0;
    EXPECT_EQ(GetFirstIdAfterPos(position, ';', "17;8"), 17);
    EXPECT_EQ(GetFirstIdAfterPos(position, ';', "17;8"), -1);

    std::string rest = "4;5";
    int number = 0;
    // The source and the remainder may be the same string.
    EXPECT_EQ(GetNumberFromPointCommaStr(number, rest, rest), 1);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(rest, "5");

    PointArray points;
    GetArrayPosition("a(1|2);b;c(x)(3|4)", number, points);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(points[1].y, 4);
}

TEST(Text, TrimsBlanksOnly)
{
    // The tab ends the trimming, so it stays while the space behind it goes.
    EXPECT_EQ(TrimStr("  a b\t "), "a b\t");
    EXPECT_EQ(TrimStr("  "), "");
    std::string text = " key := value";
    EXPECT_EQ(GetPrefByDelim(text, ":="), "key");
    EXPECT_EQ(text, " value");
}
