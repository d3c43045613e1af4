/*
 * Checks the buffer that holds one MMS value: how a type sets its storage, how stored bytes turn
 * into numbers and text, and which stores it refuses. The helpers type a buffer from an encoded
 * description or fill it with raw bytes given as hex. The tables then pair such input with the
 * expected size, number or text.
 */
#include "asn1/Mms.h"
#include "config/ShortModel.h"
#include "ied/MyBufValueC.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

MyBufValueC typedByDevice(std::string_view descriptionHex)
{
    // The decoded value is dereferenced without a test, so the hex passed in has to be a complete
    // TypeDescription.
    const auto bytes = fromHex(descriptionHex);
    MyBufValueC buffer;
    buffer.SetType(*decodeBer<TypeDescription>(bytes.data(), bytes.size()).value);
    return buffer;
}

MyBufValueC holding(ValueType type, int parameter, std::string_view hex)
{
    // The result of FromBuf is dropped, so a test that is about a refused store has to call
    // FromBuf itself.
    const auto bytes = fromHex(hex);
    MyBufValueC buffer;
    buffer.SetType(type, parameter);
    buffer.FromBuf(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

// Number is deduced from the conversion passed in, so ToINT yields an optional int. An empty
// result means that the conversion reported failure.
template <class Number>
std::optional<Number> converted(const MyBufValueC& buffer, bool (MyBufValueC::*convert)(Number*) const)
{
    Number result{};
    return (buffer.*convert)(&result) ? std::optional(result) : std::nullopt;
}

TEST(ValueBuffer, ATypeGivesZeroedStorageOfABoundedSize)
{
    // A negative size is an upper limit: f3 is -13, so 13 bits take 2 bytes with 3 spare. Sizes
    // near the integer limits must not overflow or allocate; those rows expect no storage, and
    // 2^63-1 bits still leave 1 spare.
    const struct {
        const char* description;
        ValueType type;
        int size, spareBits;
    } cases[] = {
        {"83 00", ValueType::Boolean, 1, 0},
        {"84 01 f3", ValueType::BitString, 2, 3},
        {"85 01 10", ValueType::Integer, 2, 0},
        {"86 01 20", ValueType::Unsigned, 4, 0},
        {"a7 06 02 01 40 02 01 0b", ValueType::FloatingPoint, 8, 0},
        {"89 01 14", ValueType::OctetString, 20, 0},
        {"8c 01 ff", ValueType::BinaryTime, 6, 0},
        {"91 00", ValueType::UtcTime, 8, 0},
        {"8a 04 80 00 00 00", ValueType::VisibleString, 0, 0},
        {"90 04 7f ff ff ff", ValueType::MmsString, 0, 0},
        {"84 08 7f ff ff ff ff ff ff ff", ValueType::BitString, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const MyBufValueC buffer = typedByDevice(c.description);
        EXPECT_EQ(buffer.Type(), c.type);
        EXPECT_EQ(buffer.Bytes(), std::string(c.size, '\0'));
        EXPECT_EQ(buffer.SpareBits(), c.spareBits);
    }
}

TEST(ValueBuffer, AStoredDescriptorTypesItToo)
{
    MyBufValueC buffer;
    buffer.SetType(vuTypeDescC{7, 0x0820});
    EXPECT_EQ(buffer.Width(), 32);
    buffer.SetType(vuTypeDescC{7, 0});
    EXPECT_EQ(buffer.StorageWidth(), 4);
    buffer.SetType(vuTypeDescC{8, 6});
    EXPECT_EQ(buffer.Size(), 1);
    // The type number must be compared whole: cut to one byte, 0x105 would pass for 5.
    buffer.SetType(vuTypeDescC{0x105, 16});
    EXPECT_EQ(buffer.Type(), ValueType::None);
}

TEST(ValueBuffer, NumbersKeepTheirValue)
{
    // Number bytes are stored lowest first, so "00 00 00 80" is 2147483648, which wraps to
    // INT32_MIN as an int. A bit string reads as a binary number with its first bit highest:
    // 1000000000001 is 4097.
    const struct {
        ValueType type;
        const char* bytes;
        std::optional<int> asInt;
        std::optional<int64_t> asInt64;
        const char* text;
    } cases[] = {
        {ValueType::Integer, "fe ff", -2, -2, "65534"},
        {ValueType::Integer, "fe ff ff", -2, -2, "16777214"},
        {ValueType::Integer, "fe ff ff ff", -2, -2, "-2"},
        {ValueType::Integer, "fe ff ff ff ff", std::nullopt, -2, ""},
        {ValueType::Unsigned, "fe", 254, 254, "254"},
        {ValueType::Unsigned, "00 00 00 80", INT32_MIN, 2147483648, "2147483648"},
        {ValueType::Unsigned, "01 00 00 00 01", 0, 4294967297, ""},
        {ValueType::Boolean, "ff", 255, std::nullopt, "true"},
        {ValueType::BitString, "80 08", 4097, std::nullopt, "1000000000001"},
        {ValueType::OctetString, "0a 00 ff", std::nullopt, std::nullopt, "a0ff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The 13 is there for the bit string, whose two bytes hold 13 bits and 3 spare ones.
        const MyBufValueC buffer = holding(c.type, 13, c.bytes);
        EXPECT_EQ(converted(buffer, &MyBufValueC::ToINT), c.asInt);
        EXPECT_EQ(converted(buffer, &MyBufValueC::ToINT64), c.asInt64);
        EXPECT_EQ(buffer.Tostring(), c.text);
    }
    EXPECT_EQ(holding(ValueType::FloatingPoint, 32, "00 00 20 41").Tostring(), "10.000000");
    EXPECT_EQ(converted(holding(ValueType::FloatingPoint, 64, "000000000000f8bf"), &MyBufValueC::ToFLOAT), -1.5F);
}

TEST(ValueBuffer, AValueShorterThanItsTypeIsNotReadPastItsEnd)
{
    EXPECT_FALSE(converted(holding(ValueType::FloatingPoint, 64, "00 00 20 41"), &MyBufValueC::ToDOUBLE));
    EXPECT_EQ(holding(ValueType::UtcTime, 1, "01 02 03").Tostring(), "");
    EXPECT_EQ(typedByDevice("84 04 7f ff ff ff").Tostring(), "");

    MyBufValueC retyped = holding(ValueType::FloatingPoint, 32, "ff ff ff ff");
    retyped.SetType(ValueType::BitString, 2);
    // Six spare bits leave the two bits 10, which read as 2. Anything left of the earlier ff bytes
    // would change the result.
    retyped.StoreBits("\x80", 6);
    EXPECT_EQ(converted(retyped, &MyBufValueC::ToINT), 2);
}

TEST(ValueBuffer, ARefusedStoreKeepsTheValueButAnEmptyStringReplacesIt)
{
    MyBufValueC buffer = holding(ValueType::VisibleString, -65, "41 42");
    // An empty buffer is refused and marks the value invalid but leaves "AB" in place, whereas
    // StoreString accepts an empty text as a value and clears the mark.
    EXPECT_EQ(buffer.FromBuf("", 0), -1);
    EXPECT_TRUE(buffer.Invalid);
    EXPECT_EQ(buffer.Tostring(), "AB");

    EXPECT_EQ(buffer.StoreString(""), 0);
    EXPECT_FALSE(buffer.Invalid);
    EXPECT_EQ(buffer.Size(), 0);

    MyBufValueC bounded(2);
    EXPECT_EQ(bounded.FromBuf("abc", 3), -1);
    // The source was never given a type, so assigning it leaves the target's type alone; the other
    // way round the type is carried over.
    buffer.Assign(bounded);
    EXPECT_EQ(buffer.Type(), ValueType::VisibleString);
    bounded.Assign(buffer);
    EXPECT_EQ(bounded.Type(), ValueType::VisibleString);
}

} // namespace
