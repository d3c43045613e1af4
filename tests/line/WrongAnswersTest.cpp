// Reports and answers that are well-formed but wrong: none reaches a tag, and each leaves a line in the log.

#include "tests/line/ValueFixture.h"

using sim::Reaction;
using sim::Service;
using sim::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

enum class InARead { Withheld, FailsTheResponse };

struct WrongValue {
    const char* what;
    sim::AccessResult value;
    InARead inARead;
};

Value measurement(const Value& f, const Value& q = Value::quality(), const Value& t = Value::utcTime(stamp(1)))
{
    return Value::structure({Value::structure({f}), q, t});
}

Value withOctets(Value value, size_t count)
{
    value.octets.resize(count);
    return value;
}

/// In place of a data object of mag$f, q and t.
std::vector<WrongValue> wrongMeasurements()
{
    const Value mag = Value::structure({1.5}), q = Value::quality(), t = Value::utcTime(stamp(1));
    constexpr InARead Withheld = InARead::Withheld, Fails = InARead::FailsTheResponse;
    return {
        {"a failure", sim::AccessError::HardwareFault, Withheld},
        {"a boolean for the float", measurement(true), Withheld},
        {"a text for the float", measurement("12345"), Withheld},
        {"a bit string for the float", measurement(Value::bitString(std::string(32, '1'))), Withheld},
        {"a double for the float", measurement(Value::float64(1.5)), Withheld},
        {"a float cut short", measurement(withOctets(1.5, 4)), Withheld},
        {"octets for the quality", measurement(1.5, Value::octetString({0, 0})), Withheld},
        {"an empty quality", measurement(1.5, Value::bitString("")), Withheld},
        {"a time cut short", measurement(1.5, q, withOctets(t, 7)), Withheld},
        {"a time too long", measurement(1.5, q, withOctets(t, 9)), Withheld},
        {"a time of another kind", measurement(1.5, q, Value::binaryTime(stamp(1))), Withheld},
        {"no quality and time", Value::structure({mag}), Withheld},
        {"an empty inner structure", Value::structure({Value::structure({}), q, t}), Withheld},
        {"a float for the inner structure", Value::structure({1.5, q, t}), Withheld},
        {"a float for the object", Value(1.5), Withheld},
        {"an integer for the float", measurement(1), Fails},
        {"an array", measurement(Value::array({1.5})), Fails},
        {"a deeper structure", measurement(mag), Fails},
        {"a longer inner structure", Value::structure({Value::structure({1.5, q, t})}), Fails},
        {"a longer structure", Value::structure({mag, q, t, true}), Fails},
    };
}

class WrongAnswers : public ValueTest {
protected:
    using Answer = std::function<sim::Bytes(uint32_t invokeId)>;

    WrongAnswers() { addTag(rig::Power); }

    void answerOnce(Service service, const std::string& nameEnd, Answer answer)
    {
        device.addRule([=](const sim::Request& request) mutable {
            if (!answer || !request.is(service, nameEnd))
                return Reaction::normal();
            return Reaction::raw(std::exchange(answer, nullptr)(request.invokeId));
        });
    }

    void pollAndAnswer(const std::vector<sim::AccessResult>& results)
    {
        answerOnce(Service::Read, A, [=](uint32_t invokeId) { return sim::pdu::readResponse(invokeId, results); });
        poll();
    }

    /// The IED log since the last call.
    std::string newLog()
    {
        const std::string log = iedLog();
        return log.substr(std::exchange(m_logSeen, log.size()));
    }

    void expectReconnectionWithoutValues()
    {
        waitUntilDown();
        EXPECT_THAT(newLog(), HasSubstr("Error on ParseConfReqResp"));
        EXPECT_THAT(run(), IsEmpty());
    }

    const std::vector<rig::Member> members = {addStatus(A), rig::object("LD0/MMXU1$MX$TotW", "mag$f"), addStatus(B)};

private:
    size_t m_logSeen = 0;
};

} // namespace

TEST_F(WrongAnswers, AWrongMemberOfAReportIsWithheldAndTheOthersArrive)
{
    const std::string block = addReportedSet("Set", members);
    run();
    int n = 0;
    for (const WrongValue& wrong : wrongMeasurements()) {
        SCOPED_TRACE(wrong.what);
        ++n;
        send(reportOf(block, {status(n, n), wrong.value, status(-n, n)}));
        EXPECT_THAT(arrivals(), ElementsAre(counted(A, n, stamp(n)), counted(B, -n, stamp(n))));
        const std::string log = newLog();
        EXPECT_THAT(log, HasSubstr(":Error:IED1LD0 MMXU1$MX$TotW"));
        EXPECT_EQ(log.find("Not Find 1    Objects  " + block + " kr= 2 kmake=2") != std::string::npos, n <= 3);
    }
    send(reportOf(block, {{}, measurement(2.5), {}}));
    EXPECT_THAT(arrivals(), ElementsAre(Arrival{rig::Power, host::TagValue::ofDouble(2.5), stamp(1)}));
}

TEST_F(WrongAnswers, AWrongValueInAReadIsWithheldOrEndsTheConnection)
{
    addPolledSet(members);
    run();
    int n = 0;
    for (const WrongValue& wrong : wrongMeasurements()) {
        SCOPED_TRACE(wrong.what);
        ++n;
        pollAndAnswer({status(n, n), wrong.value, status(-n, n)});
        if (wrong.inARead == InARead::FailsTheResponse) {
            expectReconnectionWithoutValues();
            continue;
        }
        EXPECT_THAT(arrivals(), ElementsAre(counted(A, n, stamp(n)), counted(B, -n, stamp(n))));
        EXPECT_THAT(newLog(), HasSubstr("Error on (Services Read) domainID=IED1LD0 itemID=MMXU1$MX$TotW : "));
    }
}

TEST_F(WrongAnswers, ANumberThatItsTypeCannotHoldIsWithheld)
{
    const std::string block =
        addReportedSet("Set", {addStatus(C, Value::integer(0, 8)), addStatus(C + "U", Value::unsignedInteger(0, 8)),
                               addStatus(C + "Wide", Value::integer(0, 64))});
    run();
    send(reportOf(block, {status(128, 1), status(Value::unsignedInteger(256), 1), status(1, 1)}));
    send(reportOf(block, {status(Value::unsignedInteger(1), 2), status(1, 2), {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
}

TEST_F(WrongAnswers, AReadAnsweredByTooFewResultsOrAnotherServiceEndsTheConnection)
{
    addPolledSet(members);
    run();
    pollAndAnswer({status(1, 1), measurement(1.5)});
    expectReconnectionWithoutValues();
    pollAndAnswer({});
    expectReconnectionWithoutValues();
    answerOnce(Service::Read, A, [](uint32_t id) { return sim::pdu::writeResponse(id, {{}, {}, {}}); });
    poll();
    expectReconnectionWithoutValues();

    poll();
    EXPECT_THAT(arrivals(), testing::SizeIs(members.size()));
}

TEST_F(WrongAnswers, AWrongAnswerInTheProcedureEndsTheConnectionAndSparesTheNext)
{
    const std::tuple<Service, const char*, Answer> cases[] = {
        {Service::GetVariableAccessAttributes, "TotW", [](uint32_t id) { return sim::pdu::readResponse(id, {}); }},
        {Service::GetVariableAccessAttributes, "TotW",
         [](uint32_t id) {
             return sim::pdu::typeResponse(id, Value::array({1, 2}));
         }},
        {Service::Read, "", [](uint32_t id) { return sim::pdu::nameListResponse(id, {"LD0"}); }},
        {Service::Read, "", [](uint32_t id) { return sim::pdu::readResponse(id, {}); }},
        {Service::Write, "$RptEna", [](uint32_t id) { return sim::pdu::writeResponse(id, {}); }},
    };
    addReportedSet("Set", members);
    for (const auto& [service, nameEnd, answer] : cases) {
        SCOPED_TRACE(service);
        line.reset();
        ASSERT_SOON(device.counters().associated == 0);
        const int connections = device.counters().connections;
        answerOnce(service, nameEnd, answer);
        start();
        ASSERT_SOON(device.counters().connections > connections &&
                    iedLog().find("Error on ParseConfReqResp") != std::string::npos);
        waitUntilDown();
        EXPECT_THAT(run(), testing::SizeIs(members.size()));
    }
}
