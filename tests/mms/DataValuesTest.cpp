/*
 * Checks how held values become MMS data, mostly by the encoding of the result. A buffer is filled
 * with raw octets under a type and a parameter, and a fill function turns it into a Data, with 0
 * for success. Structures come from a flat list in which the names carry the nesting.
 */
#include "mms/DataValues.h"
#include "core/UwylTime_ETC.h"
#include "ied/MyBufValueC.h"
#include "mms/spare/DataConverters.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<MyBufValueC> holding(ValueType type, int parameter, std::string_view hex)
{
    const auto bytes = fromHex(hex);
    auto buffer = std::make_unique<MyBufValueC>();
    buffer->SetType(type, parameter);
    buffer->StoreString(std::string(bytes.begin(), bytes.end()));
    return buffer;
}

TEST(DataValues, ABufferIsWrittenAsItsTypeOrRefused)
{
    // Numbers are held with the low octet first and encoded with the high one first. An unsigned
    // value with its top bit set gets a leading zero, so ff ff ff ff takes five octets, while a 7
    // held in eight shrinks to one. Refused are, among others, 2^32 and a 64-bit float of which
    // only four octets are held.
    const struct {
        ValueType type;
        int parameter;
        const char* held;
        const char* encoded; ///< Empty: refused.
    } cases[] = {
        {ValueType::Boolean, 1, "01", "83 01 ff"},
        {ValueType::BitString, -2, "c0", "84 02 06 c0"},
        {ValueType::Integer, 8, "fb", "85 01 fb"},
        {ValueType::Unsigned, 32, "ff ff ff ff", "86 05 00 ff ff ff ff"},
        {ValueType::Unsigned, 8, "07 00 00 00 00 00 00 00", "86 01 07"},
        {ValueType::Unsigned, 64, "00 00 00 00 01 00 00 00", ""},
        {ValueType::FloatingPoint, 32, "00 00 80 3f", "87 05 08 3f 80 00 00"},
        {ValueType::FloatingPoint, 64, "00 00 00 00 00 00 f0 3f", "87 09 0b 3f f0 00 00 00 00 00 00"},
        {ValueType::FloatingPoint, 64, "00 00 80 3f", ""},
        {ValueType::VisibleString, -65, "", "8a 00"},
        {ValueType::BinaryTime, 1, "00 00 00 01", "8c 04 00 00 00 01"},
        {ValueType::MmsString, -255, "41", "90 01 41"},
        {ValueType::UtcTime, 1, "01 02 03 04 05 06 07 08", "91 08 01 02 03 04 05 06 07 08"},
        {ValueType::UtcTime, 1, "", ""},
        {ValueType::Bcd, 2, "01", ""},
    };
    for (const auto& c : cases) {
        const auto data = makeAsn<Data>();
        EXPECT_EQ(FillDataVerbatim(*holding(c.type, c.parameter, c.held), *data), *c.encoded ? 0 : 1) << c.held;
        EXPECT_EQ(toHex(encodeDer(*data)), c.encoded);
    }
}

TEST(DataValues, ASimpleUtcTimeIsTheCurrentTime)
{
    const auto data = makeAsn<Data>();
    ASSERT_EQ(FillDataSimple(*holding(ValueType::UtcTime, 1, "01 02 03 04 05 06 07 08"), *data), 0);
    // The held octets 01 to 08 do not count: what is written lies within 60 seconds of now.
    EXPECT_NEAR(UTCtimeWyl() - UTCtimeWyl(data->choice.utc_time.buf), 0, 60);
}

TEST(DataValues, AStructureIsNestedAsItsFlattenedEntries)
{
    OwningList<MyBufValueC> items;
    items.AddObject("S1", holding(ValueType::Structure, 1, ""));
    items.AddObject("S1$origin", holding(ValueType::Structure, 1, ""));
    items.AddObject("S1$origin$orCat", holding(ValueType::Integer, 8, "02"));
    items.AddObject("S1$Test", holding(ValueType::Boolean, 1, "00"));
    // Begins with the letters S1 but is no part of it, so the structure must stop before it.
    // `index` ends at 3, on S1$Test, the last entry taken, and not on the one after.
    items.AddObject("S10", holding(ValueType::Boolean, 1, "ff"));

    const auto data = makeAsn<Data>();
    data->present = Data_PR_structure;
    int index = 0;
    EXPECT_EQ(FillDataStruct(allocate(data->choice.structure), index, items, "S1"), 0);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(toHex(encodeDer(*data)), "a2 08 a2 03 85 01 02 83 01 00");
}

} // namespace
