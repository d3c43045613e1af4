// The connection procedure and the release, with a device that is not as described and with very large descriptions.

#include "core/ThreadAnnotations.h"
#include "tests/line/LineFixture.h"
#include "tools/host/TcpChannel.h"

#include <pthread.h>

using host::TagValue;
using sim::Reaction;
using sim::Service;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

// These are the names that the device itself uses: without the logical device, and with the
// instance number that the description leaves out. A description says LD0/LLN0$RP$urcbSpare where
// the device has LLN0$RP$urcbSpare01.
const std::string Events = "LLN0$BR$brcbEvents01";
const std::string Spare = "LLN0$RP$urcbSpare01";

/// The threads that are started while it lives get a stack of this size.
class ThreadStacks {
public:
    // Setting the new size yields the former one, which the destructor puts back. The default
    // belongs to the whole process, so any thread started meanwhile gets this size, whoever starts
    // it.
    explicit ThreadStacks(size_t size) : m_usual(exchange(size)) {}
    ~ThreadStacks() { exchange(m_usual); }

private:
    // Reads the complete default attributes and changes only the stack size in them, so that the
    // other defaults stay as they were.
    static size_t exchange(size_t size)
    {
        pthread_attr_t attributes;
        size_t former = 0;
        EXPECT_EQ(pthread_getattr_default_np(&attributes), 0);
        pthread_attr_getstacksize(&attributes, &former);
        pthread_attr_setstacksize(&attributes, size);
        EXPECT_EQ(pthread_setattr_default_np(&attributes), 0);
        pthread_attr_destroy(&attributes);
        return former;
    }

    const size_t m_usual;
};

/// The reference of counter i of the bay's set of counters.
std::string counter(size_t i)
{
    // The same reference serves as the device's variable, as the member of the set and as the tag,
    // so the three must agree. counter(59) is LD0/GGIO2$ST$Cnt59.
    return "LD0/GGIO2$ST$Cnt" + std::to_string(i);
}

/// Gives the bay a user set of so many counters, reported by urcbCounters, with a tag on the last of them.
void addCounters(LineUnderTest& bay, size_t count)
{
    // Call this before the line starts: it changes the device, the description and the
    // configuration together. It adds to the bay's description, so the sets and blocks already
    // there stay.
    bay.device.addReportBlock("LLN0$RP$urcbCounters01");
    std::vector<rig::Member> members;
    for (size_t i = 0; i < count; ++i) {
        // Each counter holds its own index, so a value tells which member it came from: the last
        // of 60 must show 59.
        bay.device.addVariable(counter(i), static_cast<int>(i));
        // The counter is itself the value and not a structure, so its only element bears the
        // member's own name.
        members.push_back({counter(i), {{counter(i)}}});
    }
    bay.description.userSet("Counters", rig::AssociationScope, members).report("LD0/LLN0$RP$urcbCounters");
    // The count must be at least 1, as count - 1 would wrap round at 0. With the tag on the last
    // member, a set that is cut off at its end would show.
    bay.config.tags.push_back(host::signalTag(counter(count - 1), KIV_TYPE_INTEGER));
}

/// A TCP channel that takes nothing of one write, and would take those after it.
class BalkingChannel : public host::TcpChannel {
public:
    int write(const void* buffer, int length, uint32_t ms) override
    {
        // The call that balks is counted too. As writes is at least 1 here, a balksAt of 0 never
        // matches. The test is for equality, so a writer that carried on after the refusal would
        // succeed and push writes past balksAt.
        return ++writes == balksAt ? 0 : TcpChannel::write(buffer, length, ms);
    }

    // Atomic, because the test reads and sets these while the line may be writing from another
    // thread.
    std::atomic<int> writes{0};
    std::atomic<int> balksAt{0};
};

// The fixture is itself a LineUnderTest. Tests that run through a table of cases make a new bay
// for each case instead, so that no log, journal or device state passes from one case to the next.
class ProcedureLimits : public LineTest {
protected:
    /// Their release takes 100 requests; the outstanding table holds 59.
    static constexpr size_t ManySets = 25;

    void runWithManySets()
    {
        // Replaces the fixture's description instead of adding to it, so the requests counted
        // later belong to these sets alone.
        description = rig::Description().report("LD0/LLN0$RP$urcbMany");
        // Each set needs a block of its own to report through, hence as many instances as sets.
        device.addReportBlock("LLN0$RP$urcbMany", {{}, ManySets});
        for (size_t i = 0; i < ManySets; ++i)
            description.userSet("Set" + std::to_string(i), rig::AssociationScope, {rig::object("LD0/GGIO1$ST$Ind1")});
        runUntilActive();
        // One general interrogation for each set shows that all of them report before a test looks
        // at the release.
        ASSERT_THAT(device.written("$GI"), SizeIs(ManySets));
    }

    void release()
    {
        // The journal is emptied first, so that what a test counts afterwards was sent by the
        // release. The wait for the association to end makes sure that the release is over before
        // the counting.
        device.clearJournal();
        line->finish();
        EXPECT_SOON(device.counters().associated == 0);
    }
};

// The description wants power and then frequency in a set that the device already holds
// differently. The line must neither use that set for reports nor touch it, and gets the values by
// polling.
TEST_F(ProcedureLimits, AUserSetThatTheDeviceHoldsWithOtherMembersIsLoggedAndPolled)
{
    // Ten minutes on a clock that the test moves itself: no poll falls due until the test advances
    // it, so values that arrive earlier came some other way.
    constexpr int PollMs = 600'000;
    const std::string power = "MMXU1$MX$TotW", frequency = "MMXU1$MX$Hz";
    // The right members in the wrong order, one too few, and one too many. The order matters
    // because the values of a data set are told apart by their position.
    const std::vector<std::string> heldMembers[] = {{frequency, power}, {power}, {power, frequency, "GGIO1$ST$Ind1"}};
    for (const auto& members : heldMembers) {
        SCOPED_TRACE(testing::PrintToString(members));
        LineUnderTest bay;
        bay.config.params.set("t2", PollMs);
        bay.device.addDataSet("LLN0$Meas", members, true);
        bay.description = rig::Description()
                              .userSet("LD0/LLN0$Meas", rig::DomainScope,
                                       {rig::object("LD0/" + power, "mag$f"), rig::object("LD0/" + frequency, "mag$f")})
                              .report("LD0/LLN0$RP$urcbSpare");
        bay.runUntilActive();
        EXPECT_THAT(bay.iedLog(), HasSubstr("IED1LD0/LLN0$Meas has other members"));
        EXPECT_THAT(bay.host.logTexts(KIV_LOG_ERROR),
                    Contains(AllOf(HasSubstr("IED1LD0/LLN0$Meas has other members"),
                                   HasSubstr("rename it in the description or delete it on the device"))));
        // Without a single write no block was given the wrong set, although urcbSpare was there to
        // be taken.
        EXPECT_THAT(bay.device.requests(Service::Write), IsEmpty());

        bay.clock.advance(PollMs);
        // Exactly one value: nothing arrived before the clock reached the polling time.
        EXPECT_THAT(bay.awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));
    }
}

// Tried once with a status that is read and once with a control, whose object the line looks up on
// the device as well.
TEST_F(ProcedureLimits, ATagWhoseObjectTheDeviceLacksIsLoggedAndCostsTheOthersNothing)
{
    const std::string status = "LD0/GGIO0$ST$Ind1$stVal", control = "LD0/CSWI0$CO$Pos$Oper$ctlVal";
    for (const host::TagConfig& tag : {host::signalTag(status, KIV_TYPE_BYTE), rig::controlTag(control)}) {
        const std::string lacking = *tag.params.get<std::string>("tag_id");
        SCOPED_TRACE(lacking);
        LineUnderTest bay;
        // The bad tag goes in front of the good ones, so a procedure that stopped at it would
        // never get to them.
        bay.config.tags.insert(bay.config.tags.begin(), tag);
        bay.runUntilActive();
        EXPECT_THAT(bay.host.logTexts(KIV_LOG_ERROR), Contains(HasSubstr(lacking)));
        EXPECT_THAT(bay.iedLog(), Not(HasSubstr("BreakBigConnect()")));
        // The control of the bay's own configuration must still be looked up after the missing
        // object.
        EXPECT_THAT(bay.device.requests(Service::Read, "CSWI1$CO$Pos"), Not(IsEmpty()));

        bay.device.change("GGIO1$ST$Ind1$stVal", true);
        // The first value is the state at the start, the second the change. Both arrive without
        // the clock being moved, hence by report and not by polling.
        EXPECT_THAT(bay.awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
        EXPECT_THAT(bay.host.values(lacking), IsEmpty());
    }
}

TEST_F(ProcedureLimits, ATagOfALogicalDeviceThatTheDescriptionDoesNotNameCostsOnlyItself)
{
    constexpr int PollMs = 600'000;
    // With type_load 0 the description's only logical device is IED1LD0, named LD0.
    const std::pair<std::string, std::string> strangers[] = {{"ld0/GGIO1$ST$Ind1", "logical device ld0"},
                                                             {"LD9/GGIO1$ST$Ind1", "logical device LD9"},
                                                             {"IED1LD0/GGIO1$ST$Ind1", "logical device IED1LD0"},
                                                             {"GGIO1$ST$Ind1", "no logical device"}};
    using Describe = void (*)(rig::Description&, const rig::Member& stranger, const rig::Member& neighbour);
    // The places where the foreign reference can stand. In the first, only the tag mentions it and
    // the description does not. In the two sets it comes before the neighbour, so that giving up
    // at it would cost the neighbour its values.
    const std::pair<const char*, Describe> places[] = {
        {"alone", [](rig::Description& d, const rig::Member&,
                     const rig::Member& neighbour) { d.dataSet("LD0/LLN0$Polled", {neighbour}); }},
        {"predefined set",
         [](rig::Description& d, const rig::Member& stranger, const rig::Member& neighbour) {
             d.dataSet("LD0/LLN0$Polled", {stranger, neighbour});
         }},
        {"user set",
         [](rig::Description& d, const rig::Member& stranger, const rig::Member& neighbour) {
             d.userSet("Polled", rig::AssociationScope, {stranger, neighbour});
         }},
        {"free object",
         [](rig::Description& d, const rig::Member& stranger, const rig::Member& neighbour) {
             d.dataSet("LD0/LLN0$Polled", {neighbour});
             const rig::Member::Element& element = stranger.elements.front();
             // The free object is written out by hand, from the first element of the member.
             d.body += "<CfgFreeOb><CfgSigInPredDS Signame=\"" + stranger.name + "\"><CfgSigDAElem NameDAI=\"" +
                       element.name + "\" StrQ=\"" + element.quality + "\" StrT=\"" + element.time +
                       "\"/></CfgSigInPredDS></CfgFreeOb>";
         }},
    };
    const std::string neighbour = "LD0/GGIO1$ST$Ind2";
    for (const auto& [place, describe] : places) {
        for (const auto& [stranger, named] : strangers) {
            SCOPED_TRACE(std::string(place) + " " + stranger);
            const std::string tag = stranger + "$stVal";
            LineUnderTest bay;
            bay.config.params.set("t2", PollMs);
            // Starts as true, so the neighbour's polled value is 1 and cannot be mistaken for a
            // default of 0.
            bay.device.addSinglePoint("GGIO1$ST$Ind2", true);
            describe(bay.description, rig::object(stranger), rig::object(neighbour));
            bay.config.tags.push_back(host::signalTag(tag, KIV_TYPE_BYTE));
            bay.config.tags.push_back(host::signalTag(neighbour + "$stVal", KIV_TYPE_BYTE));
            bay.runUntilActive();
            // The second round repeats everything on a new connection, since the procedure then
            // runs again with the same description.
            for (const bool reconnected : {false, true}) {
                EXPECT_THAT(bay.iedLog(), Not(HasSubstr("BreakBigConnect()")));
                EXPECT_THAT(bay.host.logTexts(KIV_LOG_ERROR), Contains(AllOf(HasSubstr(tag), HasSubstr(named))));

                // Sets true in the first round and false in the second, so that it is a real
                // change both times.
                bay.device.change("GGIO1$ST$Ind1$stVal", !reconnected);
                // The host keeps the values of both connections. Each brings one at its start and
                // one for the change, which makes 2 and then 4.
                EXPECT_THAT(bay.awaitValues(rig::Indication, reconnected ? 4 : 2),
                            Contains(TagValue::ofByte(reconnected ? 0 : 1)));
                EXPECT_THAT(bay.awaitValues(rig::Power, reconnected ? 2 : 1), Contains(TagValue::ofDouble(1500)));
                bay.clock.advance(PollMs);
                // One poll for each connection, so 1 value and then 2.
                EXPECT_THAT(bay.awaitValues(neighbour + "$stVal", reconnected ? 2 : 1), Contains(TagValue::ofByte(1)));
                EXPECT_THAT(bay.host.values(tag), IsEmpty());
                if (!reconnected)
                    bay.reconnect();
            }
        }
    }
}

// The description gives a predefined set a logical device that does not fit. The set's tag must
// still get its value by polling, and the other sets must keep their reports.
TEST_F(ProcedureLimits, APredefinedSetWhoseMemberListTheDeviceRefusesOrGarblesIsPolledAndCostsTheOthersNothing)
{
    constexpr int PollMs = 600'000;
    const std::string polled = "LD0/GGIO1$ST$Ind2$stVal";
    struct Case {
        const char* name;
        std::string logicalDevice; ///< The CfgDataSet's LDname attribute, as written.
        std::string dataSet;
        bool garbled; ///< The device serves the misspelt name, as one that takes names in any case would.
        // Whether an error must say that the set is polled. The last case expects none, as its
        // LDname and its data set agree on LD9.
        bool refused;
    };
    const Case cases[] = {{"misspelt", R"( LDname="ld0")", "LD0/LLN0$Polled", false, true},
                          {"absent", "", "LD0/LLN0$Polled", false, true},
                          {"of another logical device", R"( LDname="LD9")", "LD0/LLN0$Polled", false, true},
                          {"answered for the misspelt name", R"( LDname="ld0")", "LD0/LLN0$Polled", true, true},
                          {"with a set of no CfgLD", R"( LDname="LD9")", "LD9/LLN0$Polled", false, false}};
    for (const auto& [name, logicalDevice, dataSet, garbled, refused] : cases) {
        SCOPED_TRACE(name);
        LineUnderTest bay;
        bay.config.params.set("t2", PollMs);
        bay.device.addSinglePoint("GGIO1$ST$Ind2", true);
        bay.device.addDataSet("LLN0$Polled", {"GGIO1$ST$Ind2"});
        if (garbled) {
            // Only the question for the misspelt name gets this made-up answer, which lists the
            // real member. The error is expected all the same: an answer under the wrong name does
            // not make the set usable.
            bay.device.addRule([](const sim::Request& request) {
                return request.is(Service::GetNamedVariableListAttributes) && request.dataSet == "IED1ld0/LLN0$Polled"
                           ? Reaction::raw(
                                 sim::pdu::dataSetResponse(request.invokeId, {"IED1LD0/GGIO1$ST$Ind2"}, false))
                           : Reaction::normal();
            });
        }
        rig::Description misspelt;
        misspelt.dataSet(dataSet, {rig::object("LD0/GGIO1$ST$Ind2")});
        // The description writes LDname from the part before the slash. For LD0/LLN0$Polled this
        // looks for LDname="LD0" and puts the case's attribute there, or nothing when that is
        // empty. The leading blank belongs to both, so the element stays well formed.
        const std::string written = R"( LDname=")" + dataSet.substr(0, dataSet.find('/')) + R"(")";
        misspelt.body.replace(misspelt.body.find(written), written.size(), logicalDevice);
        // Put in front of the bay's own sets, so that they come after the bad one and would suffer
        // if the procedure ended there.
        bay.description.body = misspelt.body + bay.description.body;
        bay.config.tags.push_back(host::signalTag(polled, KIV_TYPE_BYTE));
        bay.runUntilActive();
        EXPECT_THAT(bay.iedLog(), Not(HasSubstr("BreakBigConnect()")));
        // Value turns the match into a bool, so one line checks that the error is there in the
        // refused cases and absent in the other.
        EXPECT_EQ(testing::Value(bay.host.logTexts(KIV_LOG_ERROR),
                                 Contains(AllOf(HasSubstr(dataSet), HasSubstr("is polled")))),
                  refused);
        EXPECT_TRUE(bay.device.block(Events).enabled);
        EXPECT_TRUE(bay.device.block(Spare).enabled);

        bay.device.change("GGIO1$ST$Ind1$stVal", true);
        EXPECT_THAT(bay.awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
        EXPECT_THAT(bay.awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));
        bay.clock.advance(PollMs);
        EXPECT_THAT(bay.awaitValues(polled, 1), ElementsAre(TagValue::ofByte(1)));
    }
}

// Whether a set is given up depends on two things together: the device named its PDU size, and it
// did not take the definition.
TEST_F(ProcedureLimits, AUserSetWhoseDefinitionTheDeviceWouldNotTakeAtItsPduSizeIsPolledFromTheNextConnectionOn)
{
    constexpr int PollMs = 600'000;
    constexpr size_t Granted = 1000, Members = 60; // A definition of some 1900 bytes.
    const std::string last = counter(Members - 1);
    struct Case {
        sim::LargerRequest larger;
        bool sizeNamed;
        bool givenUp; ///< Defined once, and then polled.
    };
    // With the size named, a reject or a lost connection can be put down to it and the set is
    // given up. A device that serves the larger request keeps its reports. Without a named size
    // there is nothing to blame, so the definition is tried again on each connection.
    const Case cases[] = {{sim::LargerRequest::Reject, true, true},
                          {sim::LargerRequest::EndConnection, true, true},
                          {sim::LargerRequest::Serve, true, false},
                          {sim::LargerRequest::Reject, false, false}};
    for (const auto& [larger, sizeNamed, givenUp] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(larger) << (sizeNamed ? " granted" : " not named"));
        LineUnderTest bay;
        bay.config.params.set("t2", PollMs);
        bay.device.configure([&](sim::Settings& settings) {
            settings.pduSize = Granted;
            settings.largerRequest = larger;
            settings.namesPduSize = sizeNamed;
        });
        addCounters(bay, Members);
        // This device hangs up on the definition, so the first connection ends before the line is
        // active. Only the next one, which leaves the definition out, can succeed.
        if (larger == sim::LargerRequest::EndConnection) {
            bay.start();
            bay.waitUntilDown();
        }
        bay.runUntilActive();
        const auto sizesNamed = Contains(AllOf(HasSubstr("Counters"), HasSubstr("grants 1000")));
        EXPECT_EQ(testing::Value(bay.host.logTexts(KIV_LOG_ERROR), sizesNamed), givenUp);

        for (int connection = 2; connection <= 3; ++connection) {
            SCOPED_TRACE(connection);
            // Counted before the reconnection, so that the waits below ask for a value that is new
            // on this connection.
            const size_t counted = bay.host.values(last).size(), powered = bay.host.values(rig::Power).size();
            bay.reconnect();
            bay.clock.advance(PollMs);
            EXPECT_THAT(bay.awaitValues(last, counted + 1), Contains(TagValue::ofInteger(Members - 1)));
            EXPECT_THAT(bay.awaitValues(rig::Power, powered + 1), Contains(TagValue::ofDouble(1500)));
        }
        const auto polled = Contains(testing::Field(&sim::Request::names, Contains(HasSubstr("Cnt59"))));
        // The last counter must occur in a read in every case but Serve, where it comes by report.
        // EXPECT_NE compares two bools here and so demands that exactly one of them is true.
        EXPECT_NE(testing::Value(bay.device.requests(Service::Read), polled), larger == sim::LargerRequest::Serve);
        const auto definitions = bay.device.requests(Service::DefineNamedVariableList);
        // The number of names tells this definition from those of the other sets. Given up means
        // one attempt in the whole run, otherwise one for each of the three connections.
        EXPECT_EQ(std::count_if(definitions.begin(), definitions.end(),
                                [](const sim::Request& definition) { return definition.names.size() == Members; }),
                  givenUp ? 1 : 3);
    }
}

TEST_F(ProcedureLimits, ALogicalDeviceThatTheDeviceLacksCostsOnlyItsOwnTags)
{
    constexpr int PollMs = 600'000;
    const std::string start = "PROT/PTOC1$ST$Str$general";
    config.params.set("t2", PollMs);
    // The description names PROT but the device gets no such logical device, so its set and its
    // tag have nothing behind them.
    description.logicalDevices.push_back("PROT");
    description.dataSet("PROT/LLN0$Trips", {rig::object("PROT/PTOC1$ST$Str", "general")});
    config.tags.push_back(host::signalTag(start, KIV_TYPE_BYTE));
    const std::string named = "logical device PROT (IED1PROT)";
    runUntilActive();
    for (const int connection : {1, 2}) {
        SCOPED_TRACE(connection);
        EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
        EXPECT_TRUE(device.block(Events).enabled);
        EXPECT_TRUE(device.block(Spare).enabled);
        device.change("GGIO1$ST$Ind1$stVal", connection == 1);
        EXPECT_THAT(awaitValues(rig::Indication, 2 * connection), Contains(TagValue::ofByte(1)));
        EXPECT_THAT(awaitValues(rig::Power, connection), Contains(TagValue::ofDouble(1500)));
        clock.advance(PollMs);
        // That no value comes cannot be waited for, so the line first gets time to finish whatever
        // the poll set off.
        settle();
        EXPECT_THAT(host.values(start), IsEmpty());
        if (connection == 1)
            reconnect();
    }
    const auto errors = host.logTexts(KIV_LOG_ERROR);
    // The host's log spans both connections, so the second one must not report the missing logical
    // device again.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& text) { return text.find(named) != std::string::npos; }),
              1);
    EXPECT_THAT(errors, Not(Contains(HasSubstr("configuration revision")))) << "One line for one cause";
}

// One missing logical device is tolerated, but when all are missing the line must take it for the
// wrong device and never report itself as up.
TEST_F(ProcedureLimits, ADeviceWithNoneOfTheLogicalDevicesOfTheDescriptionIsNotTakenForIt)
{
    // With another IED name the line asks for IED2LD0. With type_load 1 it asks for the bare LD0.
    // This device has neither, as its logical device is IED1LD0.
    const std::pair<std::function<void(LineUnderTest&)>, std::string> cases[] = {
        {[](LineUnderTest& bay) { bay.description.iedName = "IED2"; }, "IED2LD0"},
        {[](LineUnderTest& bay) { bay.config.unit.params.set("type_load", 1); }, "LD0"},
    };
    for (const auto& [spoil, asked] : cases) {
        SCOPED_TRACE(asked);
        LineUnderTest bay;
        spoil(bay);
        bay.start();
        bay.waitUntilDown();
        EXPECT_THAT(bay.host.logTexts(KIV_LOG_ERROR),
                    Contains(HasSubstr("none of the logical devices that the description names: " + asked + ".")));
        EXPECT_THAT(bay.host.states(), Not(Contains(true)));
    }
}

TEST_F(ProcedureLimits, AUserSetWhoseLargeDefinitionIsRefusedCostsOnlyItsOwnReports)
{
    constexpr int PollMs = 600'000;
    constexpr size_t Members = 60; // A definition of some 1900 bytes, refused where 1000 are granted.
    const std::string frequency = "LD0/MMXU1$MX$Hz$mag$f";
    config.params.set("t2", PollMs);
    device.configure([](sim::Settings& settings) { settings.pduSize = 1000; });
    addCounters(*this, Members);
    // Trend needs an instance of its own besides the one that the fixture's user set takes.
    device.addReportBlock("LLN0$RP$urcbSpare02");
    description.userSet("Trend", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$Hz", "mag$f")});
    config.tags.push_back(host::signalTag(frequency, KIV_TYPE_DOUBLE));
    runUntilActive();
    EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Contains(AllOf(HasSubstr("Counters"), HasSubstr("grants 1000"))));
    const auto definitions = device.requests(Service::DefineNamedVariableList);
    // Trend comes after Counters in the description, and its definition must go out although the
    // larger one was refused.
    EXPECT_THAT(definitions, Contains(testing::Field(&sim::Request::names, ElementsAre(HasSubstr("MMXU1$MX$Hz")))));

    device.change("MMXU1$MX$TotW$mag$f", 1600.0);
    device.change("MMXU1$MX$Hz$mag$f", 49.5);
    // The first value came at the start and the second with the change, both by report, as the
    // clock has not moved yet.
    EXPECT_THAT(awaitValues(rig::Power, 2), Contains(TagValue::ofDouble(1600)));
    EXPECT_THAT(awaitValues(frequency, 2), Contains(TagValue::ofDouble(49.5)));
    clock.advance(PollMs);
    // Counters has lost its reports but not its values: one poll brings exactly one.
    EXPECT_THAT(awaitValues(counter(Members - 1), 1), ElementsAre(TagValue::ofInteger(Members - 1)));
}

// Finds the size of a definition from one that a device received, then grants exactly that size
// and one byte less. An estimate that is off by a byte in either direction fails one of the cases.
TEST_F(ProcedureLimits, AUserSetDefinitionIsMeasuredAgainstTheGrantedPduSizeAsItGoesOnTheWire)
{
    constexpr size_t Members = 60;
    // BER integers are signed, so 127 is the last id that fits in one octet and 128 takes two. The
    // PDU grows by a byte there, and a size measured below 128 would not hold for ids above it.
    constexpr uint32_t FirstTwoOctetInvokeId = 128;
    const auto prepare = [&](LineUnderTest& bay, size_t granted, sim::LargerRequest larger) {
        bay.device.configure([&](sim::Settings& settings) {
            settings.pduSize = granted;
            settings.largerRequest = larger;
        });
        addCounters(bay, Members);
    };
    // Keeps only definitions with all 60 members, so those of the bay's other user sets do not
    // count.
    const auto definitions = [&](const LineUnderTest& bay) {
        std::vector<sim::Request> whole = bay.device.requests(Service::DefineNamedVariableList);
        whole.erase(std::remove_if(whole.begin(), whole.end(),
                                   [&](const sim::Request& definition) { return definition.names.size() != Members; }),
                    whole.end());
        return whole;
    };

    // The invoke ids go on from one connection and one line to the next; the first ones take one octet.
    LineUnderTest sized;
    // A size far beyond the definition, so that it goes out undisturbed and can be measured.
    prepare(sized, 65000, sim::LargerRequest::Serve);
    sized.runUntilActive();
    ASSERT_THAT(definitions(sized), Not(IsEmpty()));
    // Each connection uses up some invoke ids and sends the definition anew. The limit of five
    // connections keeps the loop finite, and the assertion after it catches a run that did not get
    // to 128.
    for (int connection = 2; connection <= 5 && definitions(sized).back().invokeId < FirstTwoOctetInvokeId;
         ++connection)
        sized.reconnect();
    const sim::Request measured = definitions(sized).back();
    ASSERT_GE(measured.invokeId, FirstTwoOctetInvokeId);
    const size_t onTheWire = measured.pdu.size();

    const struct {
        size_t granted;
        sim::LargerRequest larger;
        bool givenUp;
    } cases[] = {{onTheWire, sim::LargerRequest::EndConnection, false},
                 {onTheWire - 1, sim::LargerRequest::Reject, true},
                 {onTheWire - 1, sim::LargerRequest::EndConnection, true}};
    for (const auto& [granted, larger, givenUp] : cases) {
        SCOPED_TRACE(testing::Message() << "granted " << granted << " of " << onTheWire << ", "
                                        << static_cast<int>(larger));
        LineUnderTest bay;
        prepare(bay, granted, larger);
        if (givenUp && larger == sim::LargerRequest::EndConnection) {
            bay.start();
            bay.waitUntilDown();
        }
        bay.runUntilActive();
        bay.reconnect();
        bay.reconnect();
        const std::vector<sim::Request> sent = definitions(bay);
        ASSERT_THAT(sent, Not(IsEmpty()));
        // The measured size holds only while the id takes two octets as it did then.
        EXPECT_GE(sent.front().invokeId, FirstTwoOctetInvokeId);
        EXPECT_EQ(sent.size(), givenUp ? 1u : 3u);
        const auto sizesNamed = Contains(HasSubstr("grants " + std::to_string(granted)));
        EXPECT_EQ(testing::Value(bay.host.logTexts(KIV_LOG_ERROR), sizesNamed), givenUp);
    }
}

TEST_F(ProcedureLimits, AUserSetMemberThatTheDeviceLacksIsLeftOutOfTheDefinitionAndCostsNothingElse)
{
    const std::string lacking = "LD0/GGIO9$ST$Ind1";
    // Two user sets need two instances, and the device has only one spare to begin with.
    device.addReportBlock("LLN0$RP$urcbSpare02");
    // The device keeps a vmd-specific set, and at the second connection says what it holds of it.
    description = rig::Description()
                      .userSet("Ind", rig::VmdScope, {rig::object(lacking), rig::object("LD0/GGIO1$ST$Ind1")})
                      .userSet("Meas", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")})
                      .report("LD0/LLN0$RP$urcbSpare");
    runUntilActive();
    for (const int connection : {1, 2}) {
        SCOPED_TRACE(connection);
        EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
        EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Contains(HasSubstr("The device lacks " + lacking)));
        const auto definitions = device.requests(Service::DefineNamedVariableList);
        // Once for both connections: the set outlives the first one, and on the second the
        // device's members match what is left of the description's. Were the missing member still
        // counted, the two would differ.
        EXPECT_EQ(std::count_if(definitions.begin(), definitions.end(),
                                [](const sim::Request& definition) { return definition.dataSet == "/Ind"; }),
                  1);
        // An unknown member could make the device refuse the whole definition, so it must not be
        // named in any of them.
        for (const sim::Request& definition : definitions)
            EXPECT_THAT(definition.names, Not(Contains(HasSubstr("GGIO9"))));
        EXPECT_TRUE(device.block(Spare).enabled);
        EXPECT_TRUE(device.block("LLN0$RP$urcbSpare02").enabled);

        device.change("GGIO1$ST$Ind1$stVal", connection == 1);
        EXPECT_THAT(awaitValues(rig::Indication, 2 * connection), Contains(TagValue::ofByte(1)));
        EXPECT_THAT(awaitValues(rig::Power, connection), Contains(TagValue::ofDouble(1500)));
        if (connection == 1)
            reconnect();
    }
}

TEST_F(ProcedureLimits, AListingThatGoesOnBehindNamesOfAnEarlierListingIsNoLoop)
{
    // The vmd scope is listed before our set is defined and again afterwards, a name a page.
    device.configure([](sim::Settings& settings) { settings.namesPerPage = 1; });
    // Both names sort before Ind, so the second listing begins with the same two pages as the
    // first and only then shows the new set. A search for repeated pages must therefore start
    // afresh with each listing.
    device.addDataSet("/Aa", {"XCBR1$ST$Pos"});
    device.addDataSet("/Ab", {"XCBR1$ST$Pos"});
    description = rig::Description()
                      .userSet("Ind", rig::VmdScope, {rig::object("LD0/GGIO1$ST$Ind1")})
                      .report("LD0/LLN0$RP$urcbSpare");
    runUntilActive();
    EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
    EXPECT_TRUE(device.block(Spare).enabled);
    device.change("GGIO1$ST$Ind1$stVal", true);
    EXPECT_THAT(awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
}

TEST_F(ProcedureLimits, ANameListThatGoesRoundIsGivenUpAtItsFirstRepeatedPage)
{
    struct Listing {
        sim::ObjectClass kind;
        std::optional<sim::Scope> scope;
        std::vector<std::string> deviceSets;
        const char* named;
    };
    // Each row gives the kind and the scope to be listed, the sets that the device needs so that
    // the list has several pages, and the words by which the error must name the listing.
    const Listing listings[] = {
        {sim::ObjectClass::NamedVariable, sim::Scope::Domain, {}, "named variables of IED1LD0"},
        {sim::ObjectClass::NamedVariableList, sim::Scope::Domain, {"LLN0$A1", "LLN0$A2"}, "data sets of IED1LD0"},
        {sim::ObjectClass::NamedVariableList, sim::Scope::Vmd, {"/Aa", "/Ab", "/Ac"}, "vmd-specific data sets"},
    };
    for (const auto& [kind, scope, deviceSets, named] : listings) {
        SCOPED_TRACE(named);
        LineUnderTest bay;
        // A name a page, and after the second page the first again.
        bay.device.configure([kind = kind](sim::Settings& settings) {
            settings.namesPerPage = 1;
            settings.namesGoRound = kind;
        });
        for (const std::string& set : deviceSets)
            bay.device.addDataSet(set, {"XCBR1$ST$Pos"});
        bay.description.userSet("Ind", rig::VmdScope, {rig::object("LD0/GGIO1$ST$Ind1")});
        bay.runUntilActive();
        EXPECT_THAT(bay.host.logTexts(KIV_LOG_ERROR), Contains(AllOf(HasSubstr("broke off"), HasSubstr(named))));
        const auto asked = bay.device.requests(Service::GetNameList);
        // Three requests: the first page, the second, and the first once more, where the
        // repetition shows. A fourth would mean that the line went on round the loop.
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                [&](const sim::Request& request) {
                                    return request.objectClass == kind && request.scope == scope;
                                }),
                  3);
    }
}

// The device has one unbuffered block for two user sets. One of them must therefore make do with
// brcbEvents02, which holds the Events set but is not needed for it.
TEST_F(ProcedureLimits, UserSetsTakeASpareInstanceOfAnotherSetAndThenAnUnbufferedBlock)
{
    device.addReportBlock("LLN0$BR$brcbEvents02", {"LLN0$Events"});
    description.userSet("Trend", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$Hz", "mag$f")}, true);
    config.tags.push_back(host::signalTag("LD0/MMXU1$MX$Hz$mag$f", KIV_TYPE_DOUBLE));
    runUntilActive();
    EXPECT_THAT(awaitValues("LD0/MMXU1$MX$Hz$mag$f", 1), ElementsAre(TagValue::ofDouble(50)));
    EXPECT_TRUE(device.block(Spare).enabled);
}

TEST_F(ProcedureLimits, ANameListThatWasCutShortBeginsAnew)
{
    device.configure([](sim::Settings& settings) { settings.namesPerPage = 7; });
    // The first page of each list is answered and the request for the next one is not, so the
    // connection is lost with a list half read.
    device.addRule([](const sim::Request& request) {
        return request.continueAfter.empty() ? Reaction::normal() : Reaction::drop();
    });
    start();
    waitUntilDown();
    device.clearRules();
    // Emptied so that the index below counts the requests of the new connection.
    device.clearJournal();
    runUntilActive();
    // Had the half list been kept, this request would ask to go on after the last name received.
    EXPECT_EQ(device.requests(Service::GetNameList).at(1).continueAfter, "");
}

TEST_F(ProcedureLimits, OnlyTheAnswerToItsOwnRequestMovesItOn)
{
    // The line now waits for the answer to this write, so anything that moves it on before
    // releaseHeld is a mistake in matching answers to requests.
    device.once(Service::Write, Events + "$DatSet", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1);
    const std::vector<sim::Request> asked = device.journal();
    // The last request in the journal is the held one. The one before it has had its answer and
    // its id is no longer outstanding.
    const uint32_t answered = asked[asked.size() - 2].invokeId;

    // A second answer to a finished request, an answer to an id that was not asked, and a reject
    // of the finished request. None of them belongs to the held write.
    device.sendPdu(sim::pdu::writeResponse(answered, {sim::WriteResult()}));
    device.sendPdu(sim::pdu::writeResponse(asked.back().invokeId + 1000, {sim::WriteResult()}));
    device.sendPdu(sim::pdu::reject(answered));
    // The PDUs arrive in the order sent, so once the reject is logged the two before it have been
    // dealt with, and the journal can be checked for new requests.
    ASSERT_SOON(iedLog().find("Try Parse reject PDU") != std::string::npos);
    EXPECT_THAT(device.journal(), SizeIs(asked.size()));

    device.releaseHeld();
    runUntilActive();
    EXPECT_TRUE(device.block(Events).enabled);
    EXPECT_TRUE(device.block(Spare).enabled);
}

TEST_F(ProcedureLimits, StagesWithoutARequestDoNotDeepenTheStack)
{
    // Each free object is a stage, and the type of this one is known from its data set.
    constexpr int Stages = 15000;
#ifdef WITH_THREAD_SANITIZER
    constexpr size_t SmallStack = 2 << 20; // The sanitizer keeps about a megabyte of its own there.
#else
    // 262144 bytes over 15000 stages is about 17.5 bytes each. A nested call for each stage takes
    // more than that, so recursion would overflow the stack, while a loop does not notice the
    // number.
    constexpr size_t SmallStack = 256 << 10; // Less than 18 bytes for each stage.
#endif
    description.body += "<CfgFreeOb>";
    for (int i = 0; i < Stages; ++i)
        description.body += R"(<CfgSigInPredDS Signame="LD0/GGIO1$ST$Ind1$q"/>)";
    description.body += "</CfgFreeOb>";
    ASSERT_TRUE(init());
    {
        // Lives only around start(), so the threads begun there get the small stack and later ones
        // the usual size again.
        const ThreadStacks small(SmallStack);
        line->start();
    }
    runUntilActive();
    EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
    EXPECT_TRUE(device.block(Spare).enabled);
}

TEST_F(ProcedureLimits, ASetWithoutMembersDoesNotCostTheOthersTheirReports)
{
    // One empty set of each kind: a predefined one in the description and a user set that would
    // have to be defined with no members.
    description.dataSet("LD0/LLN0$Empty", {}).userSet("Nothing", rig::AssociationScope, {});
    runUntilActive();
    EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
    EXPECT_TRUE(device.block(Events).enabled);
    EXPECT_TRUE(device.block(Spare).enabled);
}

TEST_F(ProcedureLimits, InstancesLeftToAnotherClientAreNeverWritten)
{
    device.addReportBlock("LLN0$BR$brcbEvents02", {"LLN0$Events"});
    device.addReportBlock("LLN0$RP$urcbSpare02");
    device.addReportBlock("LLN0$RP$urcbSpare03");
    description = rig::Description()
                      .dataSet("LD0/LLN0$Events", {rig::object("LD0/XCBR1$ST$Pos"), rig::object("LD0/GGIO1$ST$Ind1")})
                      .report("LD0/LLN0$BR$brcbEvents", "Events", R"(ExtRedundancy="01")")
                      .userSet("Meas", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")})
                      .report("LD0/LLN0$RP$urcbSpare", "", R"(ExtRedundancy="01,02")");
    runUntilActive();
    EXPECT_TRUE(device.block("LLN0$BR$brcbEvents02").enabled);
    EXPECT_TRUE(device.block("LLN0$RP$urcbSpare03").enabled);

    // Nor are they a last resort.
    device.dropConnection();
    waitUntilDown();
    // Another client now holds the only instances left to us, so a line that fell back on the
    // reserved ones would do it on this connection.
    device.holdBlock("LLN0$BR$brcbEvents02");
    device.holdBlock("LLN0$RP$urcbSpare03");
    runUntilActive();
    // The release writes to blocks as well, so it has to be over before the journal is searched.
    line->finish();
    EXPECT_SOON(device.counters().associated == 0);
    // The journal still covers both connections and the release, so one write to a reserved
    // instance at any time would show.
    for (const sim::Request& write : device.requests(Service::Write))
        EXPECT_THAT(write.name(), testing::ContainsRegex("Events02|Spare03"));
}

TEST_F(ProcedureLimits, ABlockWhoseEnablingWasRefusedIsNotTakenForOurs)
{
    // Another client gets in first, so RptEna reads true all the same.
    device.addReportBlock("LLN0$BR$brcbEvents02", {"LLN0$Events"});
    // The rule runs before the device handles the request: the block changes hands at the moment
    // of our write, which is then refused in the normal way. Reading RptEna afterwards cannot tell
    // whose enabling it shows.
    device.addRule([this](const sim::Request& request) {
        if (request.is(Service::Write, Events + "$RptEna"))
            device.holdBlock(Events);
        return Reaction::normal();
    });
    runUntilActive();
    EXPECT_TRUE(device.block("LLN0$BR$brcbEvents02").enabled);
}

TEST_F(ProcedureLimits, TheReleaseGivesABufferedBlockItsFormerSetBack)
{
    const std::string former = "IED1LD0/LLN0$Former";
    device.addDataSet("LLN0$Former", {"MMXU1$MX$Hz"});
    // The block points to this set before the line first connects, which is the state that the
    // release has to restore.
    device.set(Events + "$DatSet", former);
    // After a reconnection the block already holds our own set. The former one must be remembered
    // from the first connection, or the release would put back the wrong one.
    for (const int reconnections : {0, 2}) {
        SCOPED_TRACE(reconnections);
        runUntilActive();
        for (int i = 0; i < reconnections; ++i)
            reconnect();
        EXPECT_EQ(device.block(Events).dataSet, "IED1LD0/LLN0$Events");
        release();
        EXPECT_EQ(device.block(Events).dataSet, former);
    }
}

TEST_F(ProcedureLimits, AReleaseLargerThanTheOutstandingTableIsSentWhole)
{
    runWithManySets();
    release();
    // Three writes and one deletion for each of 25 sets make 100 requests. As the table holds 59,
    // the rest can go out only when answers have made room.
    for (const char* attribute : {"$RptEna", "$DatSet", "$Resv"})
        EXPECT_THAT(device.written(attribute), SizeIs(ManySets)) << attribute;
    EXPECT_THAT(device.requests(Service::DeleteNamedVariableList), SizeIs(ManySets));
}

TEST_F(ProcedureLimits, TheReleaseStopsAtTheFirstWriteThatTheChannelDoesNotTake)
{
    constexpr int Taken = 10;
    const auto channel = std::make_shared<BalkingChannel>();
    // The same channel serves every connection, so its count goes on and the test can read it at
    // any time. It has to be in place before the line starts.
    channels = host::always(channel);
    runWithManySets();
    // Set between the start and the release: from a count of N the channel balks at N + 11, so ten
    // writes of the release go through.
    channel->balksAt = channel->writes + Taken + 1;
    release();
    // Later writes would succeed and be counted, so equality shows that nothing was sent after the
    // refusal.
    EXPECT_EQ(channel->writes, channel->balksAt);
    EXPECT_THAT(device.requests(Service::Write), SizeIs(Taken));
}

} // namespace
