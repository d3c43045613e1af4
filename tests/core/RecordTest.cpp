/*
 * Checks how file and entry records are written to bytes, read back and printed. Numbers stand low
 * byte first without padding, and a text follows its two-byte length. A reader returns how many
 * bytes it used, which may be fewer than it was given when a record is cut, or -1 when it refuses
 * the input.
 */
#include "core/UShStructVal.h"
#include "core/spare/EntryIdRecords.h"
#include "core/spare/FileExchange.h"

#include <gmock/gmock.h>

using Bytes = std::vector<std::uint8_t>;

TEST(FileExchange, ACutRecordIsReadAsFarAsItsFieldsAreWhole)
{
    FileInfo4Ex info;
    InitFileInfo4Ex(info);
    info.name = {3, {'a', '.', 'b'}};
    info.size = 77;
    Bytes buffer(SetszTotal4FileInfo4Ex(info));
    int position = 0;
    ASSERT_EQ(ToBuf4ExUser(info, buffer.data(), position), 29);

    FileInfo4Ex received;
    // The fields end at 2, 4, 7, 11, 13 and 29, and reading stops after the last whole one. So 12
    // bytes give 11, and 28 give 13 because the date lacks its last byte. The final round fills
    // the record that is printed below.
    for (const auto& [size, read] : {std::pair{1, -1}, {3, 2}, {6, 4}, {10, 7}, {12, 11}, {28, 13}, {29, 29}})
        EXPECT_EQ(FileInfo4ExFromBuf(received, buffer.data(), size), read) << size;
    std::string text;
    FileInfo4Ex2Str(received, text);
    EXPECT_EQ(text, "FileName= a.b, size = 77, LastModif=20000101000000Z");

    // Two leading bytes are followed by names with their lengths: a ends at 5 and bc at 9. Input
    // that ends there is accepted, while a cut within a name or its length is refused.
    const Bytes attributes{9, 0, 1, 0, 'a', 2, 0, 'b', 'c'};
    DatGetFileAttribReq request;
    for (const auto& [size, read] : {std::pair{1, 0}, {3, -1}, {4, -1}, {5, 5}, {6, -1}, {8, -1}, {9, 9}})
        EXPECT_EQ(GetFileAttribReqFromBuf(request, attributes.data(), size), read) << size;
}

TEST(FileExchange, TransferRecordsHaveNoGaps)
{
    Bytes buffer(9);
    DataGetFileReq request{1, 2, {1, {'a'}}};
    EXPECT_EQ(DataGetFileReq2Buf(request, buffer.data()), 9);
    EXPECT_EQ(buffer, (Bytes{1, 0, 2, 0, 0, 0, 1, 0, 'a'}));
    // Seven bytes cut the length of the name in half, so reading ends after the first two fields,
    // 2 + 4 bytes.
    EXPECT_EQ(Buf2DataGetFileReq(buffer.data(), request, 7), 6);
    EXPECT_EQ(DataGetFileResp2Buf({1, 2, {6, 7, 8, 9}}, buffer.data()), 9);
    EXPECT_EQ(buffer, (Bytes{1, 0, 2, 4, 0, 6, 7, 8, 9}));
}

TEST(FileExchange, ALengthBeyondItsFieldIsRefused)
{
    // Two bytes of 1 make a length of 257. The 600 bytes would hold that many, so the refusal
    // comes from the size of the field and not from the end of the input.
    const Bytes lengthsOf257(600, 1);
    DatGetFileAttribReq attributes;
    FileInfo4Ex info;
    DataGetFileReq request;
    EXPECT_EQ(GetFileAttribReqFromBuf(attributes, lengthsOf257.data(), 600), -1);
    EXPECT_EQ(FileInfo4ExFromBuf(info, lengthsOf257.data(), 600), -1);
    EXPECT_EQ(Buf2DataGetFileReq(lengthsOf257.data(), request, 600), -1);
    Bytes longDate(40);
    // With an empty name the length of the date stands at 8, and the date has room for 16 bytes.
    longDate[8] = 17;
    EXPECT_EQ(FileInfo4ExFromBuf(info, longDate.data(), 40), -1);
}

TEST(EntryId, IsPrintedWithNameAndResult)
{
    std::string text;
    // Each byte takes two places and is filled with a blank instead of a zero.
    D4EID2Str({{"brcb", {0, 1, 2, 3, 4, 5, 0xAB, 0xF}}, -2}, text);
    EXPECT_EQ(text, "brcb     0  1  2  3  4  5 ab  f -2");
}

TEST(ShortValue, IsPrintedByItsType)
{
    // The last number is the length, in bits for a bit string and otherwise in bytes. Numbers
    // start with the low byte: FE FF is 0xFFFE, or -2 in 16 bits. An integer of five bytes, or a
    // time with fewer bytes than its length says, gives an empty text.
    const std::pair<StructShValue, const char*> cases[] = {
        {{ValueType::Boolean, {1}, 1}, "true"},
        {{ValueType::BitString, {0xA0, 0x80}, 9}, "101000001"},
        {{ValueType::Integer, {0xFE, 0xFF}, 2}, "-2"},
        {{ValueType::Unsigned, {0xFF, 0xFF, 0xFF, 0xFF}, 4}, "4294967295"},
        {{ValueType::Integer, Bytes(5), 5}, ""},
        {{ValueType::FloatingPoint, {0, 0, 0xC0, 0x3F}, 4}, "1.500000"},
        {{ValueType::OctetString, {0x0A, 0xFF}, 2}, "aff"},
        {{ValueType::VisibleString, {'o', 'k'}, 2}, "ok"},
        {{ValueType::BinaryTime, Bytes(6), 6}, "1984-1.1: 0.0.0:0"},
        {{ValueType::UtcTime, Bytes(4), 8}, ""},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.ToString(), text);
}
