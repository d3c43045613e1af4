/*
 * Feeds hand-written BER to the MMS decoder and checks what it accepts, what it refuses and which
 * values it keeps. The helpers turn hex text into bytes and return the decoded value, which is an
 * empty pointer when the input is refused.
 */
#include "asn1/Mms.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace {

MmsPduPtr decodePdu(std::string_view hex)
{
    const auto bytes = fromHex(hex);
    return decodeBer<MMSpdu>(bytes.data(), bytes.size()).value;
}

DataPtr decodeData(std::string_view hex)
{
    const auto bytes = fromHex(hex);
    return decodeBer<Data>(bytes.data(), bytes.size()).value;
}

// Wraps a boolean in structures of indefinite length, closed by two zero bytes per level: depth 1
// gives "a2 80 83 01 ff 00 00".
std::string nestedStructures(int depth)
{
    std::string opening, closing;
    for (int i = 0; i < depth; ++i) {
        opening += "a2 80 ";
        closing += " 00 00";
    }
    return opening + "83 01 ff" + closing;
}

TEST(Codecs, ABrokenEndOfContentsIsRefusedInsteadOfLoopingForEver)
{
    // After the empty 82 00, the contents should end with two zero bytes, but the second one is
    // aa.
    EXPECT_FALSE(decodePdu("aa 80 a0 80 82 00 00 aa"));
    EXPECT_TRUE(decodePdu("aa 80 a0 80 82 01 00 00 00 00 00"));
}

TEST(Codecs, NestingIsBounded)
{
    EXPECT_TRUE(decodeData(nestedStructures(16)));
    EXPECT_FALSE(decodeData(nestedStructures(16000)));
}

TEST(Codecs, ABitStringNeverHasMoreSpareBitsThanItsLastByte)
{
    // Eight spare bits are more than a last byte can have. The next string claims 5 spare bits
    // without holding any byte, so its count has to read as 0.
    EXPECT_FALSE(decodeData("84 02 08 ff"));
    EXPECT_EQ(decodeData("84 01 05")->choice.bit_string.bits_unused, 0);
}

TEST(Codecs, WideNumbersKeepTheirValue)
{
    // The leading zero keeps the number from reading as negative, so 32 full bits take five bytes
    // and 64 take nine. Encoding has to put that zero back.
    EXPECT_EQ(decodeData("86 05 00 ff ff ff ff")->choice.Unsigned, UINT32_MAX);
    EXPECT_EQ(decodeData("86 09 00 ff ff ff ff ff ff ff ff")->choice.Unsigned, UINT64_MAX);
    EXPECT_EQ(decodeData("85 08 80 00 00 00 00 00 00 00")->choice.integer, INT64_MIN);
    EXPECT_EQ(decodePdu("a1 09 02 05 00 ff ff ff ff 8b 00")->choice.confirmed_ResponsePDU.invokeID, UINT32_MAX);
    EXPECT_EQ(toHex(encodeDer(*decodeData("86 05 00 ff ff ff ff"))), "86 05 00 ff ff ff ff");
}

TEST(Codecs, MembersThatNothingReadsArePassedOver)
{
    const char* const pdus[] = {
        // A variable's type, with an address in front and an access control list and a meaning behind.
        "a1 19 02 01 01 a6 14 80 01 00 a1 03 80 01 07 a2 02 83 00 83 02 41 42 84 02 43 44",
        // A response with a companion standard's detail.
        "a1 0b 02 01 01 8b 00 bf 4f 03 80 01 00",
        // An error with a code, a description and service specific information.
        "a2 15 80 01 01 a2 10 a0 03 87 01 02 81 01 09 82 01 41 a3 03 80 01 00",
        // An unsolicited status.
        "a3 08 a1 06 80 01 00 81 01 00",
    };
    for (const char* pdu : pdus)
        EXPECT_TRUE(decodePdu(pdu)) << pdu;
}

} // namespace
