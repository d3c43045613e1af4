// Every command that is turned down, by the device or by the driver, is told to the operator.

#include "tests/line/CommandFixture.h"

#include <algorithm>

using host::TagValue;
using sim::Value;

namespace {

// Has commands turned down at different stages and compares the error log of the host with the
// exact texts expected. refused() writes a value and waits for its negative acknowledgement, after
// which timesTold() counts how often a message was logged. The log is kept through a whole test,
// so the counts are totals since its start. The clock is moved only where a repeated message is to
// be logged again.
class CommandRefusals : public CommandTest {
protected:
    // Compares whole messages, so a text that is merely part of a longer error is not counted.
    size_t timesTold(const std::string& text) const
    {
        const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
        return static_cast<size_t>(std::count(errors.begin(), errors.end(), text));
    }

    /// Writes and waits for the acknowledgement, which must be negative.
    void refused(const TagValue& value, const std::string& tag = rig::Switch)
    {
        // Taken before the write, so that the acknowledgement awaited is that of this write and
        // not an earlier one.
        const size_t before = host.values(tag).size();
        line->write(tag, value);
        ASSERT_EQ(awaitValues(tag, before + 1).back().cause, KIV_CAUSE_NEGATIVE_ACK);
    }
};

} // namespace

TEST_F(CommandRefusals, TheDeviceRefusalNamesTheObjectAndTheAddCauseOnceASecond)
{
    // This replaces the whole device, so the controls have to be added after it.
    device = sim::exampleBay(Model::Direct);
    const std::string enhanced = addControl("CSWI2$CO$Pos", {Model::SelectEnhanced});
    const std::string byRead = addControl("GGIO1$CO$SPCSO1", {Model::Select});
    runUntilActive();
    const std::string interlocked =
        "The device refused the command of IED1LD0/CSWI1$CO$Pos: AddCause 10, Blocked-by-interlocking";
    device.setOutcome(Control, Outcome::RefuseOper);
    refused(TagValue::ofByte(1));
    refused(TagValue::ofByte(1));
    EXPECT_EQ(timesTold(interlocked), 1u);
    // Two equal refusals within one second gave one message; once the test's clock has moved by
    // 1000 ms, the third gives the second.
    clock.advance(1000);
    refused(TagValue::ofByte(1));
    EXPECT_EQ(timesTold(interlocked), 2u);

    // This refusal carries no AddCause and so has another text, which is logged although the clock
    // has not moved.
    device.setOutcome(Control, Outcome::RefuseOperPlainly);
    refused(TagValue::ofByte(0));
    EXPECT_EQ(timesTold("The device refused the command of IED1LD0/CSWI1$CO$Pos: the write of its Oper failed, "
                        "object-access-denied"),
              1u);
    device.setOutcome(Control, Outcome::Accept);
    device.once(sim::Service::Write, "$Oper", sim::Reaction::confirmedError());
    refused(TagValue::ofByte(1));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), testing::Contains(testing::StartsWith(
                                                  "The device refused the command of IED1LD0/CSWI1$CO$Pos: Class=")));
    // Here the device accepts the Oper and reports the failure only in the termination, so the
    // reason comes by another path than a failed write.
    device.setOutcome("CSWI2$CO$Pos", Outcome::NegativeTermination);
    refused(TagValue::ofByte(1), enhanced);
    EXPECT_EQ(timesTold("The device refused the command of IED1LD0/CSWI2$CO$Pos: AddCause 16, Time-limit-over"), 1u);
    device.setOutcome("GGIO1$CO$SPCSO1", Outcome::RefuseSelect);
    refused(TagValue::ofByte(1), byRead);
    EXPECT_EQ(timesTold("The device refused the command of IED1LD0/GGIO1$CO$SPCSO1: the read of its SBO gave no "
                        "selection"),
              1u);
}

TEST_F(CommandRefusals, TheDriversOwnRefusalSaysWhy)
{
    device = sim::exampleBay(Model::Direct);
    const std::string unsignedOne = addControl("GGIO1$CO$Count", {Model::Direct, {}, Value::unsignedInteger(0)});
    runUntilActive();
    // Three grounds follow: a value that is no whole number, a ctlVal of unsigned type, and a line
    // that was stopped.
    refused(TagValue::ofDouble(0.5));
    refused(TagValue::ofByte(1), unsignedOne);
    line->send(KIV_MSG_STOP);
    waitUntilDown();
    refused(TagValue::ofByte(1));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                testing::IsSupersetOf({
                    "Cmd for IED1LD0/CSWI1$CO$Pos refused: the value written is not a whole number",
                    "Cmd for IED1LD0/GGIO1$CO$Count refused: its ctlVal is of a type that cannot be written",
                    "Cmd for IED1LD0/CSWI1$CO$Pos refused: the line is not running",
                }));
}
