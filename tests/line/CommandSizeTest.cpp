// A command whose request the device's PDU size cannot take.

#include "tests/line/CommandFixture.h"

using testing::HasSubstr;

namespace {

class CommandSize : public CommandTest, public testing::WithParamInterface<sim::ControlModel> {
protected:
    /// The octets of the Oper on the wire, at a device that grants all that the line proposes.
    size_t operSize()
    {
        LineUnderTest measuring;
        measuring.device = sim::exampleBay(sim::ControlModel::Direct);
        measuring.runUntilActive();
        measuring.line->write(rig::Switch, host::TagValue::ofByte(1));
        EXPECT_SOON(!measuring.device.requests(sim::Service::Write, Control + "$Oper").empty());
        return measuring.device.requests(sim::Service::Write, Control + "$Oper").back().pdu.size();
    }
};

} // namespace

TEST_P(CommandSize, ACommandWhoseRequestExceedsTheGrantedPduSizeIsRefusedAndNothingIsSent)
{
    const size_t granted = operSize() - 1; // A select by read takes much less.
    device = sim::exampleBay(GetParam());
    // A lax device, which would carry out what it is sent.
    device.configure([&](sim::Settings& settings) {
        settings.pduSize = granted;
        settings.largerRequest = sim::LargerRequest::Serve;
    });
    runUntilActive();
    device.clearJournal();
    command(1);
    EXPECT_EQ(received(), "");
    EXPECT_EQ(acks(), "-1");
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), testing::Contains(HasSubstr("CSWI1$CO$Pos")));
}

INSTANTIATE_TEST_SUITE_P(, CommandSize,
                         testing::Values(sim::ControlModel::Direct, sim::ControlModel::Select,
                                         sim::ControlModel::SelectEnhanced));
