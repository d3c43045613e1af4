// The four control models against everything that a device may answer.

#include "tests/line/CommandFixture.h"

using sim::Reaction;
using sim::Service;

namespace {

using Model = sim::ControlModel;

struct Answer {
    const char* name;
    sim::ControlOutcome outcome;
    Reaction toSelect = {};
    Reaction toOper = {};
    bool reportsFirst = false; ///< A LastApplError comes ahead of the answer to the Oper.
};

using O = sim::ControlOutcome;
const Answer Accepted{"Accepted", O::Accept};
const Answer SelectRefused{"SelectRefused", O::RefuseSelect};
const Answer SelectRefusedPlainly{"SelectRefusedPlainly", O::RefuseSelectPlainly};
const Answer OperRefused{"OperRefused", O::RefuseOper};
const Answer OperRefusedPlainly{"OperRefusedPlainly", O::RefuseOperPlainly};
const Answer NegativeTermination{"NegativeTermination", O::NegativeTermination};
const Answer NoTermination{"NoTermination", O::NoTermination};
const Answer SilentAtSelect{"SilentAtSelect", O::Accept, Reaction::silence()};
const Answer SilentAtOper{"SilentAtOper", O::Accept, {}, Reaction::silence()};
const Answer ErrorAtSelect{"ErrorAtSelect", O::Accept, Reaction::confirmedError()};
const Answer ErrorAtOper{"ErrorAtOper", O::Accept, {}, Reaction::confirmedError()};
const Answer ReportedErrorAtOper{"ReportedErrorAtOper", O::Accept, {}, Reaction::confirmedError(), true};
const Answer RejectedAtSelect{"RejectedAtSelect", O::Accept, Reaction::reject()};
const Answer RejectedAtOper{"RejectedAtOper", O::Accept, {}, Reaction::reject()};
const Answer LostAtSelect{"LostAtSelect", O::Accept, Reaction::drop()};
const Answer LostAtOper{"LostAtOper", O::Accept, {}, Reaction::drop()};

enum Afterwards { Free, BusyUntilTimeOut, Disconnected };

struct Exchange {
    Model model;
    const Answer& answer;
    const char* received;
    const char* acks;
    Afterwards afterwards;
};

// clang-format off
const Exchange Exchanges[] = {
    {Model::Direct,         Accepted,             "Oper=1",        "+1",    Free},
    {Model::Direct,         OperRefused,          "Oper=1",        "-1",    Free},
    {Model::Direct,         OperRefusedPlainly,   "Oper=1",        "-1",    Free},
    {Model::Direct,         SilentAtOper,         "Oper=1",        "",      BusyUntilTimeOut},
    {Model::Direct,         ErrorAtOper,          "Oper=1",        "-1",    Free},
    {Model::Direct,         ReportedErrorAtOper,  "Oper=1",        "-1",    Free},
    {Model::Direct,         RejectedAtOper,       "Oper=1",        "-1",    Free},
    {Model::Direct,         LostAtOper,           "Oper=1",        "",      Disconnected},

    {Model::Select,         Accepted,             "SBO Oper=1",    "+1",    Free},
    {Model::Select,         SelectRefused,        "SBO",           "-1",    Free},
    {Model::Select,         SelectRefusedPlainly, "SBO",           "-1",    Free},
    {Model::Select,         OperRefused,          "SBO Oper=1",    "-1",    Free},
    {Model::Select,         OperRefusedPlainly,   "SBO Oper=1",    "-1",    Free},
    {Model::Select,         SilentAtSelect,       "SBO",           "",      BusyUntilTimeOut},
    {Model::Select,         SilentAtOper,         "SBO Oper=1",    "",      BusyUntilTimeOut},
    {Model::Select,         ErrorAtSelect,        "SBO",           "-1",    Free},
    {Model::Select,         RejectedAtSelect,     "SBO",           "-1",    Free},
    {Model::Select,         ErrorAtOper,          "SBO Oper=1",    "-1",    Free},
    {Model::Select,         RejectedAtOper,       "SBO Oper=1",    "-1",    Free},
    {Model::Select,         LostAtSelect,         "SBO",           "",      Disconnected},

    {Model::DirectEnhanced, Accepted,             "Oper=1",        "+1",    Free},
    {Model::DirectEnhanced, OperRefused,          "Oper=1",        "-1",    Free},
    {Model::DirectEnhanced, OperRefusedPlainly,   "Oper=1",        "-1",    Free},
    {Model::DirectEnhanced, NegativeTermination,  "Oper=1",        "+1 -1", Free},
    {Model::DirectEnhanced, NoTermination,        "Oper=1",        "+1",    BusyUntilTimeOut},
    {Model::DirectEnhanced, SilentAtOper,         "Oper=1",        "",      BusyUntilTimeOut},
    {Model::DirectEnhanced, ErrorAtOper,          "Oper=1",        "-1",    Free},
    {Model::DirectEnhanced, ReportedErrorAtOper,  "Oper=1",        "-1",    Free},
    {Model::DirectEnhanced, RejectedAtOper,       "Oper=1",        "-1",    Free},
    {Model::DirectEnhanced, LostAtOper,           "Oper=1",        "",      Disconnected},

    {Model::SelectEnhanced, Accepted,             "SBOw=1 Oper=1", "+1",    Free},
    {Model::SelectEnhanced, SelectRefused,        "SBOw=1",        "-1",    Free},
    {Model::SelectEnhanced, SelectRefusedPlainly, "SBOw=1",        "-1",    Free},
    {Model::SelectEnhanced, OperRefused,          "SBOw=1 Oper=1", "-1",    Free},
    {Model::SelectEnhanced, OperRefusedPlainly,   "SBOw=1 Oper=1", "-1",    Free},
    {Model::SelectEnhanced, NegativeTermination,  "SBOw=1 Oper=1", "-1",    Free},
    {Model::SelectEnhanced, NoTermination,        "SBOw=1 Oper=1", "",      BusyUntilTimeOut},
    {Model::SelectEnhanced, SilentAtSelect,       "SBOw=1",        "",      BusyUntilTimeOut},
    {Model::SelectEnhanced, ErrorAtSelect,        "SBOw=1",        "-1",    Free},
    {Model::SelectEnhanced, RejectedAtSelect,     "SBOw=1",        "-1",    Free},
    {Model::SelectEnhanced, ErrorAtOper,          "SBOw=1 Oper=1", "-1",    Free},
    {Model::SelectEnhanced, RejectedAtOper,       "SBOw=1 Oper=1", "-1",    Free},
    {Model::SelectEnhanced, LostAtSelect,         "SBOw=1",        "",      Disconnected},
    {Model::SelectEnhanced, LostAtOper,           "SBOw=1 Oper=1", "",      Disconnected},
};
// clang-format on

void PrintTo(const Exchange& exchange, std::ostream* out)
{
    *out << "Model" << static_cast<int>(exchange.model) << exchange.answer.name;
}

class ControlModels : public CommandTest, public testing::WithParamInterface<Exchange> {
protected:
    void answerWith(const Answer& answer)
    {
        device.clearRules();
        device.setOutcome(Control, answer.outcome);
        device.on(Service::Read, "$SBO", answer.toSelect);
        device.on(Service::Write, "$SBOw", answer.toSelect);
        device.on(Service::Write, "$Oper", answer.toOper);
        if (answer.reportsFirst)
            device.addRule([this](const sim::Request& request) {
                if (request.is(Service::Write, "$Oper"))
                    device.sendPdu(lastApplError(request.values.at(0)));
                return Reaction::normal();
            });
    }

    sim::Bytes lastApplError(const sim::Value& oper) const
    {
        constexpr int BlockedByInterlocking = 10;
        const sim::Value error =
            sim::Value::structure({device.fullName(Control + "$Oper"), 0, oper[1], oper[2], BlockedByInterlocking});
        return sim::pdu::informationReport({"/LastApplError"}, {error});
    }

    void expectBusyFor(int seconds)
    {
        // The clock also runs by itself, so the write that is turned away keeps its distance from the limit.
        constexpr int MarginSeconds = 4;
        clock.advance((seconds - MarginSeconds) * 1000);
        command(0);
        EXPECT_THAT(iedLog(), testing::HasSubstr("Cmd for IED1LD0/CSWI1$CO$Pos don't carry out"));
        clock.advance((MarginSeconds + 1) * 1000);
        settle();
    }
};

TEST_P(ControlModels, DeviceAndHostSee)
{
    constexpr int TimeOutSeconds[] = {0, 10, 20, 10, 25};
    const Exchange& exchange = GetParam();
    config.params.set("t0", 3000); // The line is back long before the command's time-out.
    runWith(exchange.model);
    answerWith(exchange.answer);

    command(1);
    EXPECT_SOON(received() == exchange.received && acks() == exchange.acks);
    if (exchange.afterwards == BusyUntilTimeOut) {
        expectBusyFor(TimeOutSeconds[static_cast<int>(exchange.model)]);
    } else if (exchange.afterwards == Disconnected) {
        waitUntilDown();
        runUntilActive();
    }
    EXPECT_EQ(received(), exchange.received);
    EXPECT_EQ(acks(), exchange.acks);

    // Whatever became of it, the next command runs.
    answerWith(Accepted);
    device.deselect(Control);
    const size_t before = host.values(rig::Switch).size();
    command(0);
    const std::vector<host::TagValue> values = awaitValues(rig::Switch, before + 1);
    ASSERT_EQ(values.size(), before + 1);
    EXPECT_EQ(values.back(), host::TagValue::ofByte(0).withCause(KIV_CAUSE_POSITIVE_ACK));
    EXPECT_THAT(received(), testing::EndsWith("Oper=0"));
}

INSTANTIATE_TEST_SUITE_P(, ControlModels, testing::ValuesIn(Exchanges), testing::PrintToStringParamName());

} // namespace
