// A device that is given a new configuration between two connections: its values still reach their own tags.

#include "tests/line/LineFixture.h"

using host::TagValue;
using sim::Service;
using sim::Value;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

namespace {

// Changes the configRev of a simulated device, and in some tests the order of its phases, between
// two connections, then checks values, requests and error log. The fixture gives phase A the value
// 10 and phase B 20; reconfigure() swaps their places under a new revision, and poll() shows
// whether each tag still gets its own number. Such a change comes after dropConnection() and
// waitUntilDown() and before the line is active again, so that it falls between two connections.
// Where requests are counted, the device's journal is cleared first, so that those of the first
// connection stay out.
constexpr int PollMs = 600'000;
const std::string Phases = "MMXU1$MX$A";
const std::string PhaseA = "LD0/MMXU1$MX$A$phsA$cVal$mag$f";
const std::string PhaseB = "LD0/MMXU1$MX$A$phsB$cVal$mag$f";
const std::string Revision = "LLN0$DC$NamPlt$configRev";

/// The phases of the bay in a set that the device lacks, so that they are polled: a read of a whole object brings its
/// components in the order of the device's model.
class ChangedModel : public LineTest {
protected:
    ChangedModel()
    {
        // The same span as the one by which poll() moves the clock, so that one advance makes one
        // polling round due.
        config.params.set("t2", PollMs);
        for (const std::string& tag : {PhaseA, PhaseB})
            config.tags.push_back(host::signalTag(tag, KIV_TYPE_DOUBLE));
        description.dataSet("LD0/LLN0$Phases", {{"LD0/" + Phases, {{PhaseA}, {PhaseB}}}});
        // The device takes names without the logical device, so substr(4) cuts off "LD0/". The two
        // values differ, which makes a swap of the phases visible.
        device.set(PhaseA.substr(4), Value::float32(10));
        device.set(PhaseB.substr(4), Value::float32(20));
    }

    /// The last value of each phase after a poll.
    std::pair<TagValue, TagValue> poll()
    {
        // Counted before the clock moves, so that the wait below ends with a value of this round
        // and not with an old one.
        const size_t before = host.values(PhaseB).size();
        EXPECT_SOON(line->isIdle());
        clock.advance(PollMs);
        awaitValues(PhaseB, before + 1);
        // Only phase B is awaited above; this lets the remaining work finish before the last value
        // of phase A is taken.
        settle();
        return {host.values(PhaseA).back(), host.values(PhaseB).back()};
    }

    /// The device is given a new configuration, in which phase B comes first, while the line is away.
    void reconfigure(const std::string& revision = "2")
    {
        device.dropConnection();
        waitUntilDown();
        // A read of the whole object now brings 20 before 10. A line that kept the old order would
        // give 20 to the tag of phase A and 10 to that of phase B.
        device.reorder(Phases, {{"phsB", {}}, {"phsA", {}}});
        device.set(Revision, Value::visibleString(revision));
        runUntilActive();
    }

    int errorsWith(const std::string& text) const
    {
        const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
        // Counts messages, not occurrences: an error that holds the text twice counts once.
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& error) {
            return error.find(text) != std::string::npos;
        }));
    }

    const std::pair<TagValue, TagValue> Own{TagValue::ofDouble(10), TagValue::ofDouble(20)};
};

} // namespace

TEST_F(ChangedModel, IsReadAnewAtTheConnectionThatFindsAnotherRevision)
{
    runUntilActive();
    ASSERT_EQ(poll(), Own);
    reconfigure();
    // Any error that names LD0 counts here, so 1 also means that the new model caused no further
    // complaint about this logical device.
    EXPECT_EQ(errorsWith("LD0"), 1) << testing::PrintToString(host.logTexts(KIV_LOG_ERROR));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Contains(AllOf(HasSubstr("LD0"), HasSubstr("from 1 to 2"))));
    EXPECT_EQ(poll(), Own);
    EXPECT_THAT(awaitValues(rig::Indication, 1), Contains(TagValue::ofByte(0)));

    // The model that was read anew is the one to compare with.
    reconnect();
    // Still the one message of the earlier reconnection. Had the line gone on comparing with
    // revision 1, this connection would have logged a second.
    EXPECT_EQ(errorsWith("from 1 to 2"), 1);
    EXPECT_EQ(poll(), Own);
}

TEST_F(ChangedModel, BufferedEventsOfTheOutageAreNotLost)
{
    runUntilActive();
    device.dropConnection();
    waitUntilDown();
    device.reorder(Phases, {{"phsB", {}}, {"phsA", {}}});
    device.set(Revision, Value::visibleString("2"));
    // The indication turns to 1 while no connection exists. Without the buffered event the host
    // would get only the two interrogations, 0 and 1, instead of three values.
    device.change("GGIO1$ST$Ind1$stVal", true);
    device.clearJournal();
    runUntilActive();
    // EntryID tells a buffered report control block after which entry to resume. It must be
    // written once, even though the model is read anew on the same connection.
    EXPECT_THAT(device.written("brcbEvents01$EntryID"), testing::SizeIs(1));
    // The first interrogation, the event of the outage, the second interrogation.
    EXPECT_THAT(awaitValues(rig::Indication, 3),
                testing::ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1), TagValue::ofByte(1)));
    EXPECT_EQ(poll(), Own);
}

TEST_F(ChangedModel, TheSameRevisionCostsOneReadOfAllLogicalDevicesAndNothingElse)
{
    // The logical device must be known to both sides: to the description that the line works from,
    // and to the simulated device that answers for it.
    description.logicalDevices.push_back("LD1");
    device.addLogicalDevice("LD1");
    device.addNameplate("LD1/LLN0", "Simulated", "1.0", "5");
    runUntilActive();
    device.clearJournal();
    reconnect();
    const std::vector<sim::Request> reads = device.requests(Service::Read, "configRev");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads.front().names, (std::vector<std::string>{"IED1LD0/" + Revision, "IED1LD1/" + Revision}));
    // Other name lists may be asked for, but one of variables would mean that the model is being
    // browsed again.
    for (const sim::Request& request : device.requests(Service::GetNameList))
        EXPECT_NE(request.objectClass, sim::ObjectClass::NamedVariable);
    EXPECT_EQ(errorsWith("configRev"), 0);
}

TEST_F(ChangedModel, ThatCannotBeSeenIsToldOnceAndCostsNothingElse)
{
    using Refusal = sim::Reaction (*)(const sim::Request&);
    const std::pair<const char*, Refusal> refusals[] = {
        {"a confirmed error", [](const sim::Request&) { return sim::Reaction::confirmedError(); }},
        {"an access failure", [](const sim::Request&) { return sim::Reaction::accessFailure(); }},
        {"an answer short of its results",
         [](const sim::Request& request) { return sim::Reaction::raw(sim::pdu::readResponse(request.invokeId, {})); }},
    };
    for (const auto& [what, refusal] : refusals) {
        SCOPED_TRACE(what);
        // A line and device of its own for each refusal, so that the counts of connections and
        // errors start from zero.
        LineUnderTest bay;
        bay.config.params.set("t2", PollMs);
        // The init capture is needed because a structured binding cannot be captured by name
        // before C++20. The rule touches reads of configRev alone; the rest is answered as usual.
        bay.device.addRule([refuse = refusal](const sim::Request& request) {
            return request.is(Service::Read, "configRev") ? refuse(request) : sim::Reaction::normal();
        });
        bay.runUntilActive();
        bay.reconnect();
        // The first connection and the requested one. A third would show that the refusal had cost
        // the line its connection.
        EXPECT_EQ(bay.device.counters().connections, 2);
        EXPECT_THAT(bay.awaitValues(rig::Power, 2), testing::Each(TagValue::ofDouble(1500)));
        const std::vector<std::string> errors = bay.host.logTexts(KIV_LOG_ERROR);
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [](const std::string& error) {
                                    return error.find("a changed model would go unseen") != std::string::npos;
                                }),
                  1)
            << testing::PrintToString(errors);
    }
}

TEST_F(ChangedModel, IsSeenInAnyLogicalDeviceWhereOneReadHasNoRoomForAll)
{
    // The thirty names, such as IED1LD29/LLN0$DC$NamPlt$configRev, have 32 or 33 characters each,
    // 980 together. With the headers of their encoding they exceed the 1000 octets of one PDU, so
    // the line has to split the read.
    constexpr int Devices = 30;
    constexpr std::size_t Granted = 1000;
    device.configure([](sim::Settings& settings) { settings.pduSize = Granted; });
    // Starts at 1 because LD0 is already there: 29 are added to make 30.
    for (int i = 1; i < Devices; ++i) {
        const std::string name = "LD" + std::to_string(i);
        description.logicalDevices.push_back(name);
        device.addLogicalDevice(name);
        device.addNameplate(name + "/LLN0");
    }
    runUntilActive();
    device.clearJournal();
    reconnect();
    std::vector<std::string> asked;
    for (const sim::Request& read : device.requests(Service::Read, "configRev"))
        asked.insert(asked.end(), read.names.begin(), read.names.end());
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(Devices));
    EXPECT_GT(device.requests(Service::Read, "configRev").size(), 1u);
    EXPECT_EQ(errorsWith("configRev"), 0);

    device.dropConnection();
    waitUntilDown();
    // The logical device that was added last, so that a change is looked for beyond the first
    // names asked.
    device.set("LD29/" + Revision, Value::visibleString("2"));
    runUntilActive();
    EXPECT_EQ(errorsWith("IED1LD29 (" + Revision + ") has changed from 1 to 2"), 1)
        << testing::PrintToString(host.logTexts(KIV_LOG_ERROR));
}

/// Whether the device refuses a request while the model is read anew, or drops the connection.
class ChangedModelCutShort : public ChangedModel, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(, ChangedModelCutShort, testing::Bool(),
                         [](const auto& info) { return info.param ? "ByARefusal" : "ByALoss"; });

TEST_P(ChangedModelCutShort, WhileItIsReadAnewIsReadAnewByTheNextConnection)
{
    const bool refused = GetParam();
    runUntilActive();
    ASSERT_EQ(poll(), Own);
    // Set only after the first connection has read the model, so that the single reaction meets
    // the reading that the new revision causes.
    device.once(Service::GetVariableAccessAttributes, Phases,
                refused ? sim::Reaction::confirmedError() : sim::Reaction::drop());
    device.dropConnection();
    waitUntilDown();
    device.clearJournal();
    device.reorder(Phases, {{"phsB", {}}, {"phsA", {}}});
    device.set(Revision, Value::visibleString("2"));
    // The clock is moved by hand because this connection is cut short, so waiting for an active
    // line would not do here.
    clock.advance(ReconnectionMs);
    ASSERT_SOON(!device.requests(Service::GetVariableAccessAttributes, Phases).empty());
    waitUntilDown();
    runUntilActive();
    // One request that was cut short and one by the next connection, which must not take the
    // half-read model for complete.
    EXPECT_EQ(device.requests(Service::GetVariableAccessAttributes, Phases).size(), 2u);
    EXPECT_EQ(poll(), Own);
    EXPECT_EQ(errorsWith("from 1 to 2"), 1);
    // After a refusal the line itself ends the connection and says so. After a drop the connection
    // is already gone, and there is nothing to announce.
    EXPECT_EQ(errorsWith("The connection ends, and the next one reads the device's model anew"), refused ? 1 : 0);
}
