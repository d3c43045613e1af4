// Which tag a member's value goes to, and which quality and time go with it.

#include "tests/line/ValueFixture.h"

#include <algorithm>
#include <map>

using host::TagValue;
using sim::Value;
using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

enum class SetKind { Predefined, User };

class ValueBinding : public ValueTest {
protected:
    /// The stVal as a member of its own.
    static rig::Member valueOf(const std::string& object) { return {object + "$stVal", rig::object(object).elements}; }
};

class ValueBindingInAnySet : public ValueBinding, public testing::WithParamInterface<SetKind> {
protected:
    /// Gives the block that will report it.
    std::string addSet(const std::vector<rig::Member>& members)
    {
        if (GetParam() == SetKind::Predefined)
            return addReportedSet("Set", members);
        description.userSet("Set", rig::AssociationScope, members).report("LD0/LLN0$RP$urcbSpare");
        return device.fullName("LLN0$RP$urcbSpare01");
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(, ValueBindingInAnySet, testing::Values(SetKind::Predefined, SetKind::User),
                         [](const auto& info) { return info.param == SetKind::User ? "User" : "Predefined"; });

TEST_P(ValueBindingInAnySet, AMemberWithoutElementsOrTagsKeepsItsPlace)
{
    device.addStatus("GGIO2$ST$Bare", 100);
    device.addStatus("GGIO2$ST$Untagged", 200);
    addSet({{"LD0/GGIO2$ST$Bare"}, addStatus(A, 1), rig::object("LD0/GGIO2$ST$Untagged"), addStatus(B, 2)});
    EXPECT_THAT(run(), ElementsAre(counted(A, 1, stamp(0)), counted(B, 2, stamp(0))));
    device.change("GGIO2$ST$Bare$stVal", 101);
    device.change(A + "$stVal", 3, {}, stamp(3));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, stamp(3))));
}

TEST_P(ValueBindingInAnySet, QualityAndTimeAreFoundInAnyOrderOfMembers)
{
    std::vector<rig::Member> members;
    Arrivals expected;
    std::string order = "qtv";
    do {
        const int n = static_cast<int>(expected.size()) + 1;
        const std::string object = A + order;
        addStatus(object);
        device.change(object + "$stVal", n, sim::quality::Invalid | sim::quality::Failure, stamp(n));
        for (const char part : order)
            members.push_back(part == 'v' ? valueOf(object) : rig::Member{object + "$" + part});
        expected.push_back(counted(object, n, stamp(n), KIV_QUALITY_FAILURE));
    } while (std::next_permutation(order.begin(), order.end()));
    addSet(members);
    EXPECT_EQ(run(), expected);

    device.change(A + "vtq$stVal", 9, sim::quality::Good, stamp(9));
    EXPECT_THAT(arrivals(), ElementsAre(testing::Field(&Arrival::value, TagValue::ofInteger(9))));
}

TEST_P(ValueBindingInAnySet, EachPhaseHasItsOwnQualityAndTime)
{
    const auto phase = [](const char* name) { return std::string("LD0/MMXU1$MX$A$") + name; };
    const auto magnitude = [&](const char* name) { return phase(name) + "$cVal$mag$f"; };
    const auto element = [&](const char* name) { return rig::object(phase(name), "cVal$mag$f").elements[0]; };
    addTag(magnitude("phsA"));
    addTag(magnitude("phsB"));
    device.change(magnitude("phsA"), 1.5, sim::quality::OldData, stamp(1));
    device.change(magnitude("phsB"), 2.5, sim::quality::Test, stamp(2));
    addSet({{phase("phsB") + "$t"},
            {phase("phsA"), {element("phsA")}},
            {phase("phsB") + "$cVal", {element("phsB")}},
            {phase("phsB") + "$q"}});
    EXPECT_THAT(
        run(),
        ElementsAre(Arrival{magnitude("phsA"), TagValue::ofDouble(1.5).withFlags(KIV_QUALITY_OLD_DATA), stamp(1)},
                    Arrival{magnitude("phsB"), TagValue::ofDouble(2.5).withFlags(KIV_QUALITY_TEST), stamp(2)}));
}

TEST_P(ValueBindingInAnySet, AnObjectIsNoPartOfOneWhoseNameItBeginsWith)
{
    const std::string one = A + "1", ten = A + "10";
    const std::string block = addSet({addStatus(one), addStatus(ten)});
    run();
    device.change(one + "$stVal", 1, {}, stamp(1));
    EXPECT_THAT(arrivals(), ElementsAre(counted(one, 1, stamp(1))));

    Value tooLong = status(2, 2);
    tooLong.items.push_back(status(3, 3));
    send(reportOf(block, {tooLong, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(one, 2, CurrentTime, Doubtful))) << "and nothing to " << ten;
}

TEST_P(ValueBindingInAnySet, AValueTakesNoTimeFromAnEarlierReport)
{
    addStatus(A);
    addSet({valueOf(A), {A + "$q"}, {A + "$t"}});
    EXPECT_THAT(run(), ElementsAre(counted(A, 0, stamp(0))));
    // The t has no trigger of its own, so the report holds the stVal alone.
    device.change(A + "$stVal", 1, {}, stamp(1));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, CurrentTime)));
}

TEST_P(ValueBindingInAnySet, TwoTagsOfOneAttributeBothGetEveryValueWithItsQualityAndTime)
{
    const auto byTag = [](const Arrivals& arrivals, const std::string& object) {
        std::map<uint32_t, Arrivals> tags;
        for (const Arrival& arrival : arrivals) {
            if (arrival.tag == object + "$stVal")
                tags[arrival.tagNumber].push_back(arrival);
        }
        return tags;
    };
    const auto onTwoTags = [](const Arrival& arrival) {
        return ElementsAre(Pair(_, ElementsAre(arrival)), Pair(_, ElementsAre(arrival)));
    };
    addSet({addStatus(A, 1)});
    addTag(A + "$stVal");
    addReportedSet("Whole", {addStatus(C)});
    addTag(C + "$stVal");
    const std::string untimed = addReportedSet("Untimed", {valueOf(C)});
    addPolledSet({addStatus(B, 2)});
    addTag(B + "$stVal");

    EXPECT_THAT(byTag(run(), A), onTwoTags(counted(A, 1, stamp(0))));
    device.change(A + "$stVal", 3, sim::quality::Test, stamp(3));
    EXPECT_THAT(byTag(arrivals(), A), onTwoTags(counted(A, 3, stamp(3), KIV_QUALITY_TEST)));
    send(reportOf(untimed, {Value(6)}));
    EXPECT_THAT(byTag(arrivals(), C), onTwoTags(counted(C, 6, CurrentTime)));
    device.change(B + "$stVal", 4, sim::quality::OldData, stamp(4));
    poll();
    EXPECT_THAT(byTag(arrivals(), B), onTwoTags(counted(B, 4, stamp(4), KIV_QUALITY_OLD_DATA)));
}

TEST_F(ValueBinding, TheQualityAndTimeThatTheDescriptionNamesHold)
{
    addStatus(A, 1);
    device.addStatus(B, 0);
    device.change(B + "$stVal", 2, sim::quality::Test, stamp(2));
    addReportedSet("Set", {{B}, {A, {{A + "$stVal", B + "$q", B + "$t"}}}});
    EXPECT_THAT(run(), ElementsAre(counted(A, 1, stamp(2), KIV_QUALITY_TEST)));
}

TEST_F(ValueBinding, AFreeObjectsElementBindsTheSignalOfItsName)
{
    addStatus(A, 1);
    addStatus(B, 2);
    addReportedSet("Set", {{A}, {B}, addStatus(C, 3)});
    description.body += R"(<CfgFreeOb><CfgSigInPredDS Signame=")" + A + R"("><CfgSigDAElem NameDAI=")" + A +
                        R"($stVal" StrQ=")" + C + R"($q" StrT=")" + C + R"($t"/></CfgSigInPredDS></CfgFreeOb>)";
    device.change(C + "$stVal", 3, sim::quality::Test, stamp(3));
    EXPECT_THAT(run(), ElementsAre(counted(A, 1, stamp(3), KIV_QUALITY_TEST), counted(B, 2, stamp(0)),
                                   counted(C, 3, stamp(3), KIV_QUALITY_TEST)));
}

TEST_F(ValueBinding, AnAttributeInTwoSetsHasWhatArrivedLast)
{
    // A is met by itself first, and B inside its object first.
    const rig::Member wholeA = addStatus(A), wholeB = addStatus(B);
    const std::string first = addReportedSet("First", {valueOf(A), {A + "$q"}, {A + "$t"}, wholeB});
    const std::string second = addReportedSet("Second", {valueOf(B), {B + "$q"}, {B + "$t"}, wholeA});
    run();
    int n = 0;
    for (const auto& [block, apart, whole] : {std::tie(first, A, B), std::tie(second, B, A)}) {
        n += 2;
        send(reportOf(block, {Value(n), Value::quality(sim::quality::Test), Value::utcTime(stamp(n)),
                              status(n + 1, n + 1, sim::quality::OldData)}));
        EXPECT_THAT(arrivals(), ElementsAre(counted(apart, n, stamp(n), KIV_QUALITY_TEST),
                                            counted(whole, n + 1, stamp(n + 1), KIV_QUALITY_OLD_DATA)));
    }
}

TEST_F(ValueBinding, AValueThatComesWithoutATimeDoesNotGetAnOldOne)
{
    addReportedSet("Whole", {addStatus(A)});
    addStatus(B);
    const std::string bare = addReportedSet("Bare", {valueOf(A), valueOf(B)});
    run();
    send(reportOf(bare, {Value(1), Value(2)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, CurrentTime), counted(B, 2, CurrentTime)));
}

TEST_F(ValueBinding, AQualityOrTimeMemberDeliversNothingAloneAndSpoilsTheValueWhenItFails)
{
    addStatus(A);
    const std::string block = addReportedSet("Set", {valueOf(A), {A + "$q"}, {A + "$t"}});
    run();
    send(reportOf(block, {{}, Value::quality(sim::quality::Test), Value::utcTime(stamp(1))}));
    EXPECT_THAT(arrivals(), IsEmpty());
    send(reportOf(block, {Value(2), {}, Value::utcTime(stamp(2))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 2, stamp(2), KIV_QUALITY_TEST)));
    send(reportOf(block, {Value(3), sim::AccessError::HardwareFault, sim::AccessError::HardwareFault}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, CurrentTime, KIV_QUALITY_TEST | Doubtful)));
}

TEST_F(ValueBinding, ATimeFromAnySegmentOfTheSameReportHolds)
{
    addStatus(A);
    const std::string block = addReportedSet("Set", {valueOf(A), {A + "$q"}, {A + "$t"}});
    run();
    const auto segment = [&](int sequenceNumber, int subSequenceNumber, bool more, sim::Report report) {
        report.options = sim::option::SequenceNumber | sim::option::Segmentation;
        report.sequenceNumber = sequenceNumber;
        report.segment = subSequenceNumber;
        report.moreSegments = more;
        send(report);
    };
    segment(7, 0, true, reportOf(block, {{}, {}, Value::utcTime(stamp(1))}));
    segment(7, 1, false, reportOf(block, {Value(1), {}, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, stamp(1))));
    segment(8, 0, true, reportOf(block, {Value(2), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty()) << "The value waits for the rest of its report";
    segment(8, 1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(3))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 2, stamp(3))));
    segment(9, 1, false, reportOf(block, {Value(4), {}, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 4, CurrentTime))) << "A segment of another report does not count";
    const auto unnumbered = [&](int subSequenceNumber, bool more, sim::Report report) {
        report.options = sim::option::Segmentation; // As a block whose record gives no options asks.
        report.segment = subSequenceNumber;
        report.moreSegments = more;
        send(report);
    };
    unnumbered(0, true, reportOf(block, {Value(8), {}, {}}));
    unnumbered(1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(9))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 8, stamp(9)))) << "Nor does a report need a sequence number";

    segment(10, 0, true, reportOf(block, {Value(5), {}, {}}));
    send(reportOf(block, {Value(6), {}, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 5, CurrentTime), counted(A, 6, CurrentTime)))
        << "A report whose last segment never came loses nothing";
    segment(11, 0, true, reportOf(block, {Value(7), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    device.dropConnection();
    waitUntilDown();
    EXPECT_THAT(arrivalsSoFar(), ElementsAre(counted(A, 7, CurrentTime))) << "nor at a lost connection";
}
