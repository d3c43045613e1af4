// Reports and answers that are well-formed but wrong: each leaves a line in the log, and the tags of a member that
// brought no value that can be taken are marked as doubtful, while the other members arrive.

#include "tests/line/ValueFixture.h"

using sim::Reaction;
using sim::Service;
using sim::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// The tag of a member that brought nothing that can be taken: its last value, marked doubtful, at the present time.
testing::Matcher<Arrival> doubtful(const std::string& tag)
{
    using testing::Field;
    // The value itself is not compared, only its flags, which must be exactly Doubtful, and the
    // missing time. Where the number that is kept matters, a test spells out the Arrival.
    return testing::AllOf(Field(&Arrival::tag, tag), Field(&Arrival::value, Field(&host::TagValue::flags, Doubtful)),
                          Field(&Arrival::time, CurrentTime));
}

struct WrongValue {
    const char* what;
    sim::AccessResult value;
};

// The defaults are well-formed, so that a caller can spoil one part and leave the others right:
// measurement(true) is wrong only in its inner value.
Value measurement(const Value& f, const Value& q = Value::quality(), const Value& t = Value::utcTime(stamp(1)))
{
    return Value::structure({Value::structure({f}), q, t});
}

// Changes the length of the content but not the type that is announced. A single-precision float
// has five octets, one for the exponent width and four for the number, so 4 cuts off the last; a
// UTC time has eight, so 7 and 9 miss it by one each way.
Value withOctets(Value value, size_t count)
{
    value.octets.resize(count);
    return value;
}

/// In place of a data object of mag$f, q and t.
std::vector<WrongValue> wrongMeasurements()
{
    const Value mag = Value::structure({1.5}), q = Value::quality(), t = Value::utcTime(stamp(1));
    return {
        {"a failure", sim::AccessError::HardwareFault},
        {"temporarily unavailable", sim::AccessError::TemporarilyUnavailable},
        {"a boolean for the float", measurement(true)},
        {"a text for the float", measurement("12345")},
        {"a bit string for the float", measurement(Value::bitString(std::string(32, '1')))},
        {"a double for the float", measurement(Value::float64(1.5))},
        {"a float cut short", measurement(withOctets(1.5, 4))},
        {"octets for the quality", measurement(1.5, Value::octetString({0, 0}))},
        {"an empty quality", measurement(1.5, Value::bitString(""))},
        {"a time cut short", measurement(1.5, q, withOctets(t, 7))},
        {"a time too long", measurement(1.5, q, withOctets(t, 9))},
        {"a time of another kind", measurement(1.5, q, Value::binaryTime(stamp(1)))},
        {"no quality and time", Value::structure({mag})},
        {"an empty inner structure", Value::structure({Value::structure({}), q, t})},
        {"a float for the inner structure", Value::structure({1.5, q, t})},
        {"a float for the object", Value(1.5)},
        {"an integer for the float", measurement(1)},
        {"an array", measurement(Value::array({1.5}))},
        {"a deeper structure", measurement(mag)},
        {"a longer inner structure", Value::structure({Value::structure({1.5, q, t})})},
        {"a longer structure", Value::structure({mag, q, t, true})},
    };
}

class WrongAnswers : public ValueTest {
protected:
    using Answer = std::function<sim::Bytes(uint32_t invokeId)>;

    // The initialiser of `members` runs before this body, so the tags are added in the order A, B,
    // Power. Arrivals are still expected in the order of the members: A, Power, B.
    WrongAnswers() { addTag(rig::Power); }

    // Replaces the device's answer to the first request that matches the service and `nameEnd`;
    // later ones get the normal answer. It must be called before the request is made.
    void answerOnce(Service service, const std::string& nameEnd, Answer answer)
    {
        device.addRule([=](const sim::Request& request) mutable {
            if (!answer || !request.is(service, nameEnd))
                return Reaction::normal();
            // The exchange empties the rule's own copy of `answer`, which is why the lambda is
            // mutable, and the rule steps aside from then on. The answer carries the request's
            // invoke ID, by which the line matches it to its request.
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
        // The exchange hands over the old length as the start and stores the new one. A line of an
        // earlier round can therefore not satisfy the check of a later one.
        return log.substr(std::exchange(m_logSeen, log.size()));
    }

    // For polled sets only, as the interrogation of the new connection must bring nothing. The old
    // connection has to be gone before run() starts the next.
    void expectReconnectionWithoutValues()
    {
        waitUntilDown();
        EXPECT_THAT(newLog(), HasSubstr("Error on ParseConfReqResp"));
        EXPECT_THAT(run(), IsEmpty());
    }

    // The member that goes wrong is in the middle, so that the tests see a neighbour before it and
    // one after it.
    const std::vector<rig::Member> members = {addStatus(A), rig::object("LD0/MMXU1$MX$TotW", "mag$f"), addStatus(B)};

private:
    size_t m_logSeen = 0;
};

} // namespace

TEST_F(WrongAnswers, AWrongMemberOfAReportMakesItsTagDoubtfulAndTheOthersArrive)
{
    const std::string block = addReportedSet("Set", members);
    run();
    int n = 0;
    for (const WrongValue& wrong : wrongMeasurements()) {
        SCOPED_TRACE(wrong.what);
        ++n;
        send(reportOf(block, {status(n, n), wrong.value, status(-n, n)}));
        EXPECT_THAT(arrivals(), ElementsAre(counted(A, n, stamp(n)), doubtful(rig::Power), counted(B, -n, stamp(n))));
        const std::string log = newLog();
        EXPECT_THAT(log, HasSubstr(":Error:IED1LD0 MMXU1$MX$TotW"));
        // This summary line is expected with the first three reports and must be missing
        // afterwards, while the line that names the member comes with each report.
        EXPECT_EQ(log.find("Not Find 1    Objects  " + block + " kr= 2 kmake=3") != std::string::npos, n <= 3);
    }
    // A good value clears the doubt. The members without a value are left out of the report, so
    // nothing arrives for them.
    send(reportOf(block, {{}, measurement(2.5), {}}));
    EXPECT_THAT(arrivals(), ElementsAre(Arrival{rig::Power, host::TagValue::ofDouble(2.5), stamp(1)}));
}

TEST_F(WrongAnswers, AnAttributeOfAWrongMemberTakesWhatComesInItsPlace)
{
    const std::string block = addReportedSet("Set", {members[1]});
    run();
    const Value mag = Value::structure({2.5}), q = Value::quality(), t = Value::utcTime(stamp(1));
    // The order matters, as the tag keeps its last number: the second case brings 3.5, and the
    // next two have a boolean in its place and still expect 3.5. All are doubtful and at the
    // current time, even where the number itself was taken.
    const std::pair<Value, double> cases[] = {
        {Value::structure({mag}), 2.5},
        {Value::structure({Value::structure({3.5}), q, t, true}), 3.5},
        {measurement(true), 3.5},
        {Value::structure({Value::structure({true}), q}), 3.5},
    };
    for (const auto& [value, delivered] : cases) {
        send(reportOf(block, {value}));
        EXPECT_THAT(arrivals(), ElementsAre(Arrival{rig::Power, host::TagValue::ofDouble(delivered).withFlags(Doubtful),
                                                    CurrentTime}));
    }
}

TEST_F(WrongAnswers, AWrongValueInAReadMakesItsTagDoubtfulAndTheOthersArrive)
{
    addPolledSet(members);
    run();
    int n = 0;
    for (const WrongValue& wrong : wrongMeasurements()) {
        SCOPED_TRACE(wrong.what);
        ++n;
        pollAndAnswer({status(n, n), wrong.value, status(-n, n)});
        EXPECT_THAT(arrivals(), ElementsAre(counted(A, n, stamp(n)), doubtful(rig::Power), counted(B, -n, stamp(n))));
        EXPECT_THAT(newLog(), HasSubstr("Error on (Services Read) domainID=IED1LD0 itemID=MMXU1$MX$TotW : "));
    }
    pollAndAnswer({status(0, 0), measurement(2.5), status(0, 0)});
    EXPECT_THAT(arrivals(), testing::Contains(Arrival{rig::Power, host::TagValue::ofDouble(2.5), stamp(1)}));
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(WrongAnswers, AnIntegerWiderThanTheDriverTakesCostsTheOthersNothing)
{
    // As a real relay's model declares a counter.
    const std::string wide = "LD0/GGIO2$ST$Wide";
    device.addVariable(wide, Value::integer(7, 128));
    addTag(wide);
    addPolledSet({members[0], {wide, {{wide}}}, members[2]});
    run();
    // Twice, to show that the refusal lasts: the doubtful mark and the line in the log come with
    // each poll.
    for (int poll = 1; poll <= 2; ++poll) {
        SCOPED_TRACE(poll);
        // Needs `this->`, as the loop variable hides the method.
        this->poll();
        EXPECT_THAT(arrivals(), ElementsAre(counted(A, 0, stamp(0)), doubtful(wide), counted(B, 0, stamp(0))));
        EXPECT_THAT(newLog(), HasSubstr("itemID=GGIO2$ST$Wide : the model cannot take"));
    }
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(WrongAnswers, AMemberWhoseTypeHoldsAnArrayCostsOnlyItsOwnTags)
{
    // One data object whose stVal is an array, and one variable that is an array as a whole.
    const std::string whole = "LD0/GGIO2$ST$Whole";
    device.addVariable(whole, Value::array({1, 2}));
    addTag(whole);
    const std::string block =
        addReportedSet("Set", {members[0], addStatus(C, Value::array({1, 2})), {whole, {{whole}}}, members[2]});
    const Arrivals interrogated = run();
    EXPECT_THAT(interrogated,
                ElementsAre(counted(A, 0, stamp(0)), doubtful(C + "$stVal"), doubtful(whole), counted(B, 0, stamp(0))));
    send(reportOf(block, {status(1, 1), status(Value::array({3, 4}), 1), Value::array({3, 4}), status(-1, 1)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, stamp(1)), doubtful(C + "$stVal"), doubtful(whole),
                                        counted(B, -1, stamp(1))));
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(WrongAnswers, ANumberThatItsTypeCannotHoldMakesItsTagDoubtful)
{
    const std::string block =
        addReportedSet("Set", {addStatus(C, Value::integer(0, 8)), addStatus(C + "U", Value::unsignedInteger(0, 8)),
                               addStatus(C + "Wide", Value::integer(0, 64))});
    run();
    // An 8-bit integer ends at 127 and an unsigned one at 255, so 128 and 256 are one too many.
    // The third value is a plain 1, doubtful because its member is declared with 64 bits and not
    // because of its size.
    send(reportOf(block, {status(128, 1), status(Value::unsignedInteger(256), 1), status(1, 1)}));
    // A 1 would fit both, but the signed member gets an unsigned value and the unsigned member a
    // signed one. The last member is left out and brings no arrival, hence five in all.
    send(reportOf(block, {status(Value::unsignedInteger(1), 2), status(1, 2), {}}));
    EXPECT_THAT(arrivals(), ElementsAre(doubtful(C + "$stVal"), doubtful(C + "U$stVal"), doubtful(C + "Wide$stVal"),
                                        doubtful(C + "$stVal"), doubtful(C + "U$stVal")));
}

TEST_F(WrongAnswers, APollReadThatBringsNoResultForEachMemberMakesAllItsTagsDoubtful)
{
    // Gives a function that sets up the answer only when its case comes up, since all the cases
    // wait for the same read and would get in each other's way. The captures are copies, as
    // `results` ends with this call.
    const auto answerBy = [this](std::vector<sim::AccessResult> results) {
        return [=] { answerOnce(Service::Read, A, [=](uint32_t id) { return sim::pdu::readResponse(id, results); }); };
    };
    const std::pair<const char*, std::function<void()>> answers[] = {
        {"refused", [this] { device.once(Service::Read, A, Reaction::confirmedError()); }},
        {"rejected", [this] { device.once(Service::Read, A, Reaction::reject()); }},
        {"two results for three members", answerBy({status(1, 1), measurement(1.5)})},
        {"no result", answerBy({})},
    };
    addPolledSet(members);
    run();
    poll();
    // The good answer to compare with: after each bad one, the next poll must bring exactly this
    // again, flags included. The size check keeps two empty lists from passing as equal.
    const Arrivals read = arrivals();
    ASSERT_THAT(read, testing::SizeIs(members.size()));
    for (const auto& [what, answer] : answers) {
        SCOPED_TRACE(what);
        answer();
        poll();
        EXPECT_THAT(arrivals(), ElementsAre(doubtful(A + "$stVal"), doubtful(rig::Power), doubtful(B + "$stVal")));
        poll();
        EXPECT_EQ(arrivals(), read);
    }
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(WrongAnswers, AReadAnsweredByAnotherServiceEndsTheConnection)
{
    addPolledSet(members);
    run();
    // The invoke ID and the number of results are right; only the service is wrong.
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
        // The reads of a block, the first of the procedure to fill the model.
        {Service::Read, "01", [](uint32_t id) { return sim::pdu::nameListResponse(id, {"LD0"}); }},
        {Service::Read, "01", [](uint32_t id) { return sim::pdu::readResponse(id, {}); }},
        {Service::Write, "$RptEna", [](uint32_t id) { return sim::pdu::writeResponse(id, {}); }},
    };
    addReportedSet("Set", members);
    for (const auto& [service, nameEnd, answer] : cases) {
        SCOPED_TRACE(service);
        line.reset();
        ASSERT_SOON(device.counters().associated == 0);
        const int connections = device.counters().connections;
        // Set up before the line starts, so that the first connection meets it. That uses it up,
        // and the next connection gets normal answers, with which run() can bring all members.
        answerOnce(service, nameEnd, answer);
        start();
        ASSERT_SOON(device.counters().connections > connections &&
                    iedLog().find("Error on ParseConfReqResp") != std::string::npos);
        waitUntilDown();
        EXPECT_THAT(run(), testing::SizeIs(members.size()));
    }
}
