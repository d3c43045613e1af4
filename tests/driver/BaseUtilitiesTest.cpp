/*
 * Checks the helpers of the protocol base: value conversion, passing a manual source on to related
 * tags, diagnostic texts and escape sequences. Values are described as TagValue, turned into the
 * host's record for the call and compared after the way back.
 */
#include "tests/driver/ProtocolFixture.h"
#include "tools/host/Variant.h"

using namespace host;
using namespace testing;
using BaseUtilities = SteppedProtocol;

TEST_F(BaseUtilities, ValuesConvertBetweenTypes)
{
    // Fractions are cut toward zero, 1e300 stops at the largest integer and a short text keeps 37
    // characters. The last case converts to the type of an empty value, which discards the
    // content.
    const std::pair<TagValue, TagValue> cases[] = {
        {TagValue::ofByte(7), TagValue::ofDouble(7)},
        {TagValue::ofDouble(-2.9), TagValue::ofInteger(-2)},
        {TagValue::ofDouble(1e300), TagValue::ofInteger(INT64_MAX)},
        {TagValue::ofDouble(1.5), TagValue::ofBlock("1.500000")},
        {TagValue::ofInteger(INT64_MIN), TagValue::ofShortText("-9223372036854775808")},
        {TagValue::ofBlock("2.25"), TagValue::ofDouble(2.25)},
        {TagValue::ofShortText("12"), TagValue::ofByte(12)},
        {TagValue::ofBlock(std::string(50, 'a')), TagValue::ofShortText(std::string(37, 'a'))},
        {TagValue::ofBlock("gone"), TagValue()},
    };
    create();
    for (const auto& [from, to] : cases) {
        const auto record = Variant::from(from);
        // Converts the record in place, so the result is read back from the same one.
        protocol->ConvertVarToType(record.get(), to.type);
        EXPECT_EQ(TagValue::of(*record), to);
    }
}

TEST_F(BaseUtilities, AManualSourceReachesItsRelatedTagsConverted)
{
    config.tags = {signalTag("source", 3), signalTag("scaled", 3), signalTag("inverted", 1)};
    config.tags[0].kind = KIV_TAG_MANUAL_SOURCE;
    // Numbers count from 1: these are "scaled" and "inverted".
    config.tags[0].related = {2, 3};
    // Solves source = 2 * x + 1 for x, so 9 becomes (9 - 1) / 2 = 4.
    config.tags[1].conversion = kivConversion{KIV_CONVERSION_LINEAR, {{2, 1}}};
    config.tags[2].conversion = kivConversion{KIV_CONVERSION_INVERSION, {}};
    config.tags[2].conversion->inverted = 1;
    create();
    for (const TagValue& value : {TagValue::ofDouble(9), TagValue::ofByte(1)})
        EXPECT_EQ(protocol->ManualSrcByPass(line->unit().findTag(1)->record(), Variant::from(value).get()), 2);
    // The linear rule leaves the byte alone, and the inversion leaves the double alone.
    EXPECT_THAT(heard.values("scaled"), ElementsAre(TagValue::ofDouble(4), TagValue::ofByte(1)));
    EXPECT_THAT(heard.values("inverted"), ElementsAre(TagValue::ofDouble(9), TagValue::ofByte(0)));
}

TEST_F(BaseUtilities, DiagnosticTexts)
{
    config.debugLevel = KIV_LOG_INFO;
    create();
    connect();
    heard.clear();
    protocol->PrintDrvFlags();
    // Unchanged flags are not logged a second time.
    protocol->PrintDrvFlags();
    // Asks for 300 blanks; the log line is cut at 256.
    protocol->Print(KIV_LOG_INFO, "test", "%300s", "");
    EXPECT_THAT(heard.logTexts(), ElementsAre("0x05 active=1 write=1", std::string(256, ' ')));

    TagValue value = TagValue::ofInteger(-5).withFlags(0x1A);
    // One day and a quarter of a second after the epoch, hence 02/01, day before month.
    value.sourceTime = 86'400.25;
    std::string text;
    protocol->KivVariantToText(text, Variant::from(value).get());
    EXPECT_EQ(text, "DT=01/01/1970 00:00:00.000 DTCP=02/01/1970 00:00:00.250 FLAG=0x1A TYPE=2 VALUE=-5 cot=0");
}

TEST(AsciiToByteArray, ResolvesEscapes)
{
    Bytes bytes(16);
    // Hexadecimal escapes take at most two digits, so the 1 after 4F is plain text; decimal ones
    // take three, so 065 is 65 and the 9 remains. The unknown escape and the lone backslash at the
    // end yield nothing.
    bytes.resize(EchoProtocol::AsciiToByteArray(R"(a\\\x4F1\X7\0659\q\)", bytes.data(), 16));
    EXPECT_THAT(bytes, ElementsAre('a', '\\', 0x4F, '1', 7, 65, '9'));
    // Output stops at the given size.
    EXPECT_EQ(EchoProtocol::AsciiToByteArray("abc", bytes.data(), 2), 2);
    EXPECT_EQ(EchoProtocol::AsciiToByteArray(nullptr, bytes.data(), 2), -1);
}
