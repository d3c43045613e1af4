// A predefined set whose members the device lists otherwise than the description: each value reaches its own tag.

#include "tests/line/ValueFixture.h"

using host::TagValue;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAreArray;

namespace {

// The way in which values come: in reports of a buffered or an unbuffered block, or without a
// block, when the set is polled.
enum class Carrier { Buffered, Unbuffered, Polled };

// The same set as the description lists it and as the device does. The name becomes part of a test
// name, so only letters, digits and underscores will do.
struct Lists {
    const char* name;
    std::vector<std::string> configured;
    std::vector<std::string> onDevice;
};

const std::string A = "LD0/GGIO2$ST$A";
const std::string B = "LD0/GGIO2$ST$B";
const std::string C = "LD0/GGIO2$ST$C";
const std::string Gone = "LD0/GGIO2$ST$Gone";   ///< Not in the device at all.
const std::string Aside = "LD0/GGIO2$ST$Aside"; ///< In the device, but not in its set.
const std::string Extra = "LD0/GGIO2$ST$Extra"; ///< In the device's set, but not in the description.

// Uses the strings above, which have to stay defined before it in this file: objects of one file
// are initialised in the order of their definition.
const Lists Cases[] = {
    {"TheDeviceLacksAMember", {A, Gone, B, C}, {A, B, C}},
    {"TheSetLacksAMemberThatTheModelHolds", {A, Aside, B}, {A, B}},
    {"TheMembersAreSwapped", {A, B, C}, {C, A, B}},
    {"TheDescriptionLacksAMember", {A, B}, {A, Extra, B}},
    {"AMemberIsAnother", {A, B}, {A, Extra}},
    {"AllOfThat", {Gone, B, Aside, A}, {Extra, A, B}},
};

// GoogleTest finds this by the argument's type and uses it to print a parameter in its messages.
// It has to stay in the namespace of that type.
void PrintTo(const Lists& lists, std::ostream* out)
{
    *out << lists.name;
}

void PrintTo(Carrier carrier, std::ostream* out)
{
    *out << (carrier == Carrier::Buffered ? "buffered" : carrier == Carrier::Unbuffered ? "unbuffered" : "polled");
}

bool holds(const std::vector<std::string>& members, const std::string& member)
{
    return std::find(members.begin(), members.end(), member) != members.end();
}

// A test calls addSet() before run(), since both the device's model and the description have to be
// complete when the line starts. changeAll() then gives each variable a number of its own, so that
// a value in the wrong tag shows.
class MemberOrder : public ValueTest {
protected:
    /// The set in the device's order and in the description's, and a block of that kind for it.
    void addSet(const std::vector<std::string>& configured, const std::vector<std::string>& onDevice, Carrier carrier)
    {
        std::vector<rig::Member> members;
        for (const std::string& member : configured) {
            // This one gets a tag and a place in the description but no variable in the device.
            if (member == Gone) {
                addTag(member + "$stVal");
                members.push_back(rig::object(member));
            } else {
                members.push_back(addStatus(member));
            }
        }
        // Members that only the device lists become variables without a tag, so there is nowhere
        // for their values to go.
        for (const std::string& member : onDevice) {
            if (!holds(configured, member))
                device.addStatus(member, 0);
        }
        device.addDataSet("LLN0$Set", onDevice);
        description.dataSet("LD0/LLN0$Set", members);
        if (carrier == Carrier::Polled)
            return;
        // The device's block carries an instance number that the description leaves out: brcbSet
        // is configured, brcbSet01 is what the device has.
        const std::string block = carrier == Carrier::Buffered ? "LD0/LLN0$BR$brcbSet" : "LD0/LLN0$RP$urcbSet";
        device.addReportBlock(block + "01", {"LLN0$Set"});
        description.report(block, "Set");
    }

    /// Gives each variable of the device a value and a time of its own, and gives what a tag of it is to get.
    Arrivals changeAll(const std::vector<std::string>& objects)
    {
        std::vector<sim::Change> changes;
        Arrivals arrivals;
        for (const std::string& object : objects) {
            // Counts from 1, so a changed value differs from the initial 0. For C, A, B the values
            // are 1, 2 and 3, each with the time that belongs to its number.
            const int n = static_cast<int>(changes.size()) + 1;
            changes.push_back({object + "$stVal", n, sim::quality::Good, stamp(n)});
            arrivals.push_back(counted(object, n, stamp(n)));
        }
        // All variables change in one step. The result also has entries for objects without a tag,
        // which the caller has to leave out of what it expects.
        device.changeTogether(changes);
        return arrivals;
    }
};

// Runs each of the six cases with each of the three carriers, 18 tests in all.
class MemberOrderOfAnySet : public MemberOrder, public testing::WithParamInterface<std::tuple<Lists, Carrier>> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(, MemberOrderOfAnySet,
                         testing::Combine(testing::ValuesIn(Cases),
                                          testing::Values(Carrier::Buffered, Carrier::Unbuffered, Carrier::Polled)),
                         [](const auto& info) {
                             // Builds the end of the test name from both parameters, such as
                             // TheMembersAreSwappedPolled. Names have to be unique within the
                             // suite, so a new carrier needs a word of its own here.
                             const Carrier carrier = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (carrier == Carrier::Buffered     ? "Buffered"
                                     : carrier == Carrier::Unbuffered ? "Unbuffered"
                                                                      : "Polled");
                         });

TEST_P(MemberOrderOfAnySet, EachTagGetsTheValueOfItsOwnMember)
{
    const auto& [lists, carrier] = GetParam();
    addSet(lists.configured, lists.onDevice, carrier);
    run();

    // Everything that can change in the device: its set, then the configured members that only its
    // model holds. In AllOfThat these are Extra, A, B and Aside with the values 1 to 4. Reports
    // are to bring A as 2 and B as 3, and a poll also brings Aside as 4.
    std::vector<std::string> inDevice = lists.onDevice;
    for (const std::string& member : lists.configured) {
        if (member != Gone && !holds(inDevice, member))
            inDevice.push_back(member);
    }
    const Arrivals changed = changeAll(inDevice);
    if (carrier == Carrier::Polled)
        poll();
    // A poll reads each configured member by name; a report brings only the members of the device's set.
    Arrivals expected;
    for (const Arrival& arrival : changed) {
        // Cuts the attribute off the tag, so LD0/GGIO2$ST$A$stVal becomes LD0/GGIO2$ST$A, the form
        // in which the lists hold it.
        const std::string object = arrival.tag.substr(0, arrival.tag.rfind('$'));
        if (holds(lists.configured, object) && (carrier == Carrier::Polled || holds(lists.onDevice, object)))
            expected.push_back(arrival);
    }
    // The comparison is exact, so a value too many fails the test as well, such as one of Extra
    // that lands in a configured tag.
    EXPECT_THAT(arrivals(), UnorderedElementsAreArray(expected));

    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    for (const std::string& member : lists.configured) {
        // The comma closes the member's name. Without it the text for A would also match a message
        // about Aside, and AllOfThat has A in the device's set and Aside outside it.
        const auto lacking = HasSubstr("IED1LD0/LLN0$Set lacks " + member + ",");
        if (holds(lists.onDevice, member))
            EXPECT_THAT(errors, Not(Contains(lacking)));
        else
            EXPECT_THAT(errors, Contains(lacking));
    }
}

// When the two lists have no name in common, values are assigned by position: the 1 of Extra goes
// to A and the 2 of C goes to B. No member is reported as lacking then. One common name is enough
// to change that, as in AMemberIsAnother, where B gets nothing from a report.
TEST_F(MemberOrder, WhereNoNameMatchesTheConfiguredOrderStands)
{
    addSet({A, B}, {Extra, C}, Carrier::Unbuffered);
    run();
    changeAll({Extra, C});
    EXPECT_THAT(arrivals(), UnorderedElementsAreArray({counted(A, 1, stamp(1)), counted(B, 2, stamp(2))}));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Not(Contains(HasSubstr("IED1LD0/LLN0$Set lacks"))));
}

TEST_F(MemberOrder, APolledSetWhoseValuesWaitForTheirTimesLosesNoneForTheMembersThatTheDevicesSetLacks)
{
    // Enough members for the t to be read in a request of its own, and half of the others not in the device's set.
    std::vector<rig::Member> members{{A + "$stVal", addStatus(A).elements}};
    std::vector<std::string> onDevice{A + "$stVal"};
    // The 40 fillers lie between the value and its time and have no tags. Only those with an even
    // number are in the device's set, which so has 22 members against 42 in the description.
    for (int i = 0; i < 40; ++i) {
        const std::string filler = "LD0/GGIO3$ST$Filler" + std::to_string(i);
        device.addStatus(filler, 0);
        members.push_back({filler});
        if (i % 2 == 0)
            onDevice.push_back(filler);
    }
    members.push_back({A + "$t"});
    onDevice.push_back(A + "$t");
    device.addDataSet("LLN0$Set", onDevice);
    description.dataSet("LD0/LLN0$Set", members);
    run();

    device.change(A + "$stVal", 3, sim::quality::Good, stamp(3));
    // Counted before the poll, so that the wait below is for a value that this poll brings and not
    // for one from the start-up.
    const size_t delivered = host.values(A + "$stVal").size();
    poll();
    // The t comes with the poll's second read, whose answer the marker's report may overtake.
    EXPECT_TRUE(host::waitUntil([&] { return host.values(A + "$stVal").size() > delivered; }));
    // Exactly one arrival, with value and time from the same change. A value passed on without its
    // time, or dropped for want of it, would fail here.
    EXPECT_THAT(arrivals(), testing::ElementsAre(counted(A, 3, stamp(3))));
}

TEST_F(MemberOrder, AMemberListedTwiceForTwoOfItsAttributesLacksNothing)
{
    const std::string Counter = "LD0/MMTR1$ST$TotWh";
    // Builds the whole record, since the counter is changed as one object and both attributes have
    // to come from the same report.
    const auto counter = [](int actVal, int frVal) {
        return sim::Value::record({{"actVal", sim::Value::integer(actVal)},
                                   {"frVal", sim::Value::integer(frVal)},
                                   {"q", sim::Value::quality()},
                                   {"t", sim::Value::utcTime(stamp(0))}});
    };
    device.addVariable(Counter, counter(0, 0));
    addTag(Counter + "$actVal");
    addTag(Counter + "$frVal");
    const rig::Member status = addStatus(A);
    // The device lists the object once.
    device.addDataSet("LLN0$Set", {Counter, A});
    device.addReportBlock("LLN0$RP$urcbSet01", {"LLN0$Set"});
    // The description has three entries where the device's set has two: the counter stands twice,
    // each time with one attribute. Both entries have to be matched to the one member of the
    // device, or one tag would stay without its value.
    description.dataSet("LD0/LLN0$Set", {{Counter, {{Counter + "$actVal"}}}, {Counter, {{Counter + "$frVal"}}}, status})
        .report("LD0/LLN0$RP$urcbSet", "Set");
    run();
    // Goes through the connection procedure a second time, so that the comparison of the sets has
    // to hold there as well.
    reconnect();

    device.change(Counter, counter(4, 5));
    arrivals();
    EXPECT_THAT(host.values(Counter + "$actVal"), Contains(host::TagValue::ofInteger(4)));
    EXPECT_THAT(host.values(Counter + "$frVal"), Contains(host::TagValue::ofInteger(5)));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Not(Contains(HasSubstr(" lacks "))));
}

TEST_F(MemberOrder, AMemberThatTheDevicesSetLacksIsToldOnceForTheLifeOfTheLine)
{
    // Aside is the one member lacking, so one message is due. Two reconnections make three
    // connection procedures on the same line, and the second and third have to stay silent.
    addSet({A, Aside, B}, {A, B}, Carrier::Unbuffered);
    run();
    reconnect();
    reconnect();
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& text) { return text.find(" lacks ") != std::string::npos; }),
              1)
        << testing::PrintToString(errors);
}

TEST_F(MemberOrder, AMemberOfNoLogicalDeviceOfTheDescriptionIsPassedOverInEitherNamingMode)
{
    // The device's set lists a member of a logical device without the IED name in front, and a vmd-specific one.
    const std::vector<std::string> listed = {"IED1LD0/GGIO1$ST$Ind1", "SYSLD/LPHD1$ST$PhyHealth", "/Proxy",
                                             "IED1LD0/XCBR1$ST$Pos"};
    // The description names the logical device LD0 in the first round and IED1LD0 in the second.
    // Each round has a LineUnderTest of its own, because device, description and tags are set
    // before the start.
    for (const int typeLoad : {0, 1}) {
        SCOPED_TRACE(typeLoad);
        const std::string device = typeLoad == 0 ? "LD0" : "IED1LD0";
        const std::string indication = device + "/GGIO1$ST$Ind1$stVal", breaker = device + "/XCBR1$ST$Pos$stVal";
        LineUnderTest bay;
        bay.device.addLogicalDevice("SYS");
        bay.device.addSinglePoint("SYS/LPHD1$ST$PhyHealth");
        bay.device.addSinglePoint("SYS/LPHD1$ST$Proxy");
        bay.device.addDataSet("LLN0$Health",
                              {"GGIO1$ST$Ind1", "SYS/LPHD1$ST$PhyHealth", "SYS/LPHD1$ST$Proxy", "XCBR1$ST$Pos"});
        bay.device.addReportBlock("LLN0$BR$brcbHealth01", {"LLN0$Health"});
        // Replaces the device's own answer for this one data set by the names listed above. All
        // other requests are answered as usual, so the reports still have the four members of the
        // real set.
        bay.device.addRule([&](const sim::Request& request) {
            return request.is(sim::Service::GetNamedVariableListAttributes) && request.dataSet == "IED1LD0/LLN0$Health"
                       ? sim::Reaction::raw(sim::pdu::dataSetResponse(request.invokeId, listed, false))
                       : sim::Reaction::normal();
        });
        bay.description = rig::Description{"IED1", {device}, {}};
        // The description names the breaker first and the indication second, while the device has
        // the indication first and the breaker last. Assigning by position would mix them up.
        bay.description
            .dataSet(device + "/LLN0$Health",
                     {rig::object(device + "/XCBR1$ST$Pos"), rig::object(device + "/GGIO1$ST$Ind1")})
            .report(device + "/LLN0$BR$brcbHealth", "Health");
        bay.config.unit.params.set("type_load", typeLoad);
        bay.config.tags = {host::signalTag(breaker, KIV_TYPE_BYTE, {{"ProtInfo", std::string("Dbpos")}}),
                           host::signalTag(indication, KIV_TYPE_BYTE)};
        bay.runUntilActive();
        // Neither of the foreign names may count as a parse error, nor keep the line from enabling
        // the block.
        EXPECT_THAT(bay.iedLog(), Not(HasSubstr("Error on ParseConfReqResp")));
        EXPECT_TRUE(bay.device.block("LLN0$BR$brcbHealth01").enabled);

        // Changes a member that the line has to pass over, ahead of one that it has to deliver.
        bay.device.change("SYS/LPHD1$ST$PhyHealth$stVal", true);
        bay.device.change("GGIO1$ST$Ind1$stVal", true);
        EXPECT_THAT(bay.awaitValues(indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
        // The breaker keeps its one value from the start, so neither of the two changes was taken
        // for it.
        EXPECT_THAT(bay.host.values(breaker), ElementsAre(TagValue::ofByte(1)));
    }
}
