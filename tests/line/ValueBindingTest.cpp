// Which tag a member's value goes to, and which quality and time go with it.

#include "tests/line/ValueFixture.h"

#include <algorithm>
#include <map>
#include <thread>

using host::TagValue;
using sim::Value;
using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// Whether the device has the reported set from the start, or the description gives it as a user
// set for a spare block.
enum class SetKind { Predefined, User };

/// A TCP channel that the test can have say, on every poll, that it holds data to read, as under a device that never
/// stops sending.
class EverReadableChannel : public host::Channel {
public:
    // Called from the test while the line polls on its own thread, hence the atomic flag. It is
    // stored before changed() is called, so a poll that follows the call sees the new value.
    void setEverReadable(bool ever)
    {
        m_ever = ever;
        changed();
    }

    void open(const kivDriver& settings) override { m_tcp->open(settings); }
    void close() override { m_tcp->close(); }
    // Only the answer to the poll is altered. Reads still go to the TCP channel, so a read may
    // find nothing although the poll promised data.
    uint32_t poll() override { return m_tcp->poll() | (m_ever ? KIV_DRIVER_READ : 0u); }
    int read(void* buffer, int length, uint32_t ms) override { return m_tcp->read(buffer, length, ms); }
    int write(const void* buffer, int length, uint32_t ms) override { return m_tcp->write(buffer, length, ms); }
    pollfd watched() override { return m_tcp->watched(); }

private:
    const std::shared_ptr<host::Channel> m_tcp = host::realChannel(KIV_KIND_TCP_CLIENT);
    std::atomic<bool> m_ever{false};
};

class ValueBinding : public ValueTest {
protected:
    /// The stVal as a member of its own.
    static rig::Member valueOf(const std::string& object) { return {object + "$stVal", rig::object(object).elements}; }
    /// A set in which a value's q and t are members of their own, so that they may come in another segment.
    std::string addSetApart(const std::string& name, const std::string& object, bool buffered = false)
    {
        // The order is fixed as stVal, q, t. The reports that tests build for such a block give
        // their three values in that order, with an empty entry for a member that the report
        // leaves out.
        return addReportedSet(name, {valueOf(object), {object + "$q"}, {object + "$t"}}, buffered);
    }
    // Sends one segment of a numbered report. Segments belong together by their sequence number,
    // and the report is taken by value, so the caller's own stays unchanged.
    void sendSegment(int sequenceNumber, int subSequenceNumber, bool more, sim::Report report)
    {
        report.options = sim::option::SequenceNumber | sim::option::Segmentation;
        report.sequenceNumber = sequenceNumber;
        report.segment = subSequenceNumber;
        report.moreSegments = more;
        send(report);
    }
    /// A polled set whose first read brings the object's stVal and whose second brings its t.
    void addPolledSetApart(const std::string& object)
    {
        std::vector<rig::Member> members{valueOf(object)};
        // Forty members between the value and its time push the time out of the first read. The
        // fillers have no tags, so they add nothing to the arrivals.
        for (int i = 0; i < 40; ++i) {
            members.push_back({"LD0/GGIO3$ST$Filler" + std::to_string(i)});
            device.addStatus("GGIO3$ST$Filler" + std::to_string(i), 0);
        }
        members.push_back({object + "$t"});
        addPolledSet(members);
    }
    /// Polls, and returns once the device holds the read of the variable, which it answers at releaseHeld().
    void pollHolding(const std::string& reference)
    {
        // The device journals its reads by item, without the logical device: LD0/GGIO2$ST$D
        // becomes GGIO2$ST$D.
        const std::string item = reference.substr(reference.find('/') + 1);
        const auto reads = [&] { return device.requests(sim::Service::Read, item).size(); };
        // Earlier polls may have read the same variable, so only a read beyond these counts. The
        // rule must be set before the poll starts, or the answer could already be out.
        const size_t before = reads();
        device.once(sim::Service::Read, item, sim::Reaction::hold());
        poll();
        ASSERT_TRUE(device.waitUntil([&] { return reads() > before; }));
    }
    /// Holds the line's thread up once, as it delivers the next value of the object: `meanwhile` runs there, and then
    /// the ticks move on by more than a second. Gives what tells that the hold is over.
    std::shared_ptr<std::atomic<bool>> holdUpLineAtDeliveryOf(const std::string& object,
                                                              std::function<void()> meanwhile)
    {
        // More than the second for which a value waits, so a waiting value is late by the time the
        // line's thread goes on.
        constexpr int HeldUpMs = 1'500;
        // Both flags are shared because the hook is called long after this method has returned.
        const auto begun = std::make_shared<std::atomic<bool>>(false);
        const auto over = std::make_shared<std::atomic<bool>>(false);
        const std::string text = "Before QueueSendKiv.Put " + object;
        host.setLogHook([this, begun, over, text, meanwhile](std::string_view logged) {
            // The exchange is reached only for a line with the right text, so other log lines do
            // not use up the single hold.
            if (logged.find(text) == std::string_view::npos || begun->exchange(true))
                return;
            // The order matters: the bytes must lie in the channel before the clock moves, and the
            // caller may only be told once both have happened.
            meanwhile();
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // for the bytes to reach the line's channel
            clock.advance(HeldUpMs);
            *over = true;
        });
        return over;
    }
    // Refuses the read sent last for this variable, by its invoke ID. A read must already be
    // there, so pollHolding() comes first.
    void refuseHeldRead(const std::string& reference)
    {
        const auto held = device.requests(sim::Service::Read, reference.substr(reference.find('/') + 1));
        device.sendPdu(sim::pdu::confirmedError(held.back().invokeId, sim::error::AccessDenied));
    }

    const std::string D = "LD0/GGIO2$ST$D";
};

// Runs each test with a set that the device has and with one that the line defines, since both
// must bind values to tags alike.
class ValueBindingInAnySet : public ValueBinding, public testing::WithParamInterface<SetKind> {
protected:
    /// Gives the block that will report it.
    std::string addSet(const std::vector<rig::Member>& members)
    {
        // Predefined sets get their block along with them. A user set is reported by the spare
        // block, whose name is the same whatever the members are.
        if (GetParam() == SetKind::Predefined)
            return addReportedSet("Set", members);
        description.userSet("Set", rig::AssociationScope, members).report("LD0/LLN0$RP$urcbSpare");
        return device.fullName("LLN0$RP$urcbSpare01");
    }
};

// Where the description puts the elements that name a tag's quality and time: at the data set's
// member, or in a free object.
enum class ElementsIn { DataSet, FreeObject };

class TagsOfOneAttribute : public ValueBinding, public testing::WithParamInterface<ElementsIn> {};

/// Whether the block whose values wait is buffered; the other block is of the other kind.
class HeldValues : public ValueBinding, public testing::WithParamInterface<bool> {};

/// What the line gets between two segments of a report whose values wait.
enum class Between { AnotherBlocksReport, SegmentsOfAnotherBlock, AnAnswerToAPoll, ARefusalOfAPoll };

class HeldAcross : public ValueBinding, public testing::WithParamInterface<Between> {};

// The names are found by the enumerator's number, so their order must follow that of Between. A
// new enumerator needs its name in the same place.
const char* nameOf(Between between)
{
    constexpr const char* Names[] = {"AnotherBlocksReport", "SegmentsOfAnotherBlock", "AnAnswerToAPoll",
                                     "ARefusalOfAPoll"};
    return Names[static_cast<int>(between)];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(, TagsOfOneAttribute, testing::Values(ElementsIn::DataSet, ElementsIn::FreeObject),
                         [](const auto& info) { return info.param == ElementsIn::DataSet ? "DataSet" : "FreeObject"; });

INSTANTIATE_TEST_SUITE_P(, HeldValues, testing::Bool(),
                         [](const auto& info) { return info.param ? "HeldByBuffered" : "HeldByUnbuffered"; });

INSTANTIATE_TEST_SUITE_P(, HeldAcross,
                         testing::Values(Between::AnotherBlocksReport, Between::SegmentsOfAnotherBlock,
                                         Between::AnAnswerToAPoll, Between::ARefusalOfAPoll),
                         [](const auto& info) { return nameOf(info.param); });

INSTANTIATE_TEST_SUITE_P(, ValueBindingInAnySet, testing::Values(SetKind::Predefined, SetKind::User),
                         [](const auto& info) { return info.param == SetKind::User ? "User" : "Predefined"; });

TEST_P(ValueBindingInAnySet, AMemberWithoutElementsOrTagsKeepsItsPlace)
{
    device.addStatus("GGIO2$ST$Bare", 100);
    device.addStatus("GGIO2$ST$Untagged", 200);
    // The first member has no elements and the third has no tag. Both still take up a place in
    // each report, and the values after them must not slip forward into it.
    addSet({{"LD0/GGIO2$ST$Bare"}, addStatus(A, 1), rig::object("LD0/GGIO2$ST$Untagged"), addStatus(B, 2)});
    EXPECT_THAT(run(), ElementsAre(counted(A, 1, stamp(0)), counted(B, 2, stamp(0))));
    // This change is reported too but belongs to no tag, so only the change after it may show up.
    device.change("GGIO2$ST$Bare$stVal", 101);
    device.change(A + "$stVal", 3, {}, stamp(3));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, stamp(3))));
}

TEST_P(ValueBindingInAnySet, QualityAndTimeAreFoundInAnyOrderOfMembers)
{
    std::vector<rig::Member> members;
    Arrivals expected;
    // The letters start in ascending order, which next_permutation needs to go through all six
    // orders before it returns false.
    std::string order = "qtv";
    do {
        // The number serves as value and as time, from 1 to 6, so a value that took the time of
        // another object would show.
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

    // The time is left out of the comparison. What counts is that the flag of the earlier failure
    // is gone now that the quality is good.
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
    // The members of phsB are scattered around phsA, with the time first and the quality last.
    // Taking the nearest quality or time would mix up the phases, so they have to be matched by
    // the phase in the name.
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
    // The name of the second object begins with the whole name of the first, and they are
    // neighbours in the set.
    const std::string one = A + "1", ten = A + "10";
    const std::string block = addSet({addStatus(one), addStatus(ten)});
    run();
    device.change(one + "$stVal", 1, {}, stamp(1));
    EXPECT_THAT(arrivals(), ElementsAre(counted(one, 1, stamp(1))));

    // The value has one component more than its type allows. The surplus must not run on into the
    // next variable; the first object gets its value marked as doubtful, with the current time.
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
    // The line already holds stamp(0) from the first report. Using it would give the new value a
    // time at which it was not valid, so the current time stands in.
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, CurrentTime)));
}

TEST_P(ValueBindingInAnySet, TwoTagsOfOneAttributeBothGetEveryValueWithItsQualityAndTime)
{
    // The two tags have the same name and differ only in their number, so the arrivals are sorted
    // by number.
    const auto byTag = [](const Arrivals& arrivals, const std::string& object) {
        std::map<uint32_t, Arrivals> tags;
        for (const Arrival& arrival : arrivals) {
            if (arrival.tag == object + "$stVal")
                tags[arrival.tagNumber].push_back(arrival);
        }
        return tags;
    };
    // Exactly two tags, each with this one arrival. A value delivered twice to one tag and never
    // to the other does not pass.
    const auto onTwoTags = [](const Arrival& arrival) {
        return ElementsAre(Pair(_, ElementsAre(arrival)), Pair(_, ElementsAre(arrival)));
    };
    addSet({addStatus(A, 1)});
    addTag(A + "$stVal");
    addReportedSet("Whole", {addStatus(C)});
    addTag(C + "$stVal");
    // The same attribute is also in a set without q and t, so both tags must get the current time
    // when the value comes from there.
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
    // Added to the device only, without a tag, so that nothing arrives for this object itself.
    device.addStatus(B, 0);
    device.change(B + "$stVal", 2, sim::quality::Test, stamp(2));
    // The element names the quality and time of B for the value of A. The expected time is
    // therefore stamp(2), although A has a time of its own in the same report.
    addReportedSet("Set", {{B}, {A, {{A + "$stVal", B + "$q", B + "$t"}}}});
    EXPECT_THAT(run(), ElementsAre(counted(A, 1, stamp(2), KIV_QUALITY_TEST)));
}

TEST_F(ValueBinding, AFreeObjectsElementBindsTheSignalOfItsName)
{
    addStatus(A, 1);
    addStatus(B, 2);
    addReportedSet("Set", {{A}, {B}, addStatus(C, 3)});
    // The free object is tied to the member by its Signame, and its element names the quality and
    // time of C. The member B has no such element and goes out with its own.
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
    // Each round uses two numbers, n for the value on its own and n + 1 for the one inside its
    // object: 2 and 3 for the first block, 4 and 5 for the second.
    for (const auto& [block, apart, whole] : {std::tie(first, A, B), std::tie(second, B, A)}) {
        // The two qualities differ as well, so a value that took its quality from the other set's
        // members would be noticed.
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
    // The line knows a time for A from the other set's report, but this report brings none, so
    // both values get the current one.
    send(reportOf(bare, {Value(1), Value(2)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, CurrentTime), counted(B, 2, CurrentTime)));
}

TEST_F(ValueBinding, AQualityOrTimeMemberDeliversNothingAloneAndSpoilsTheValueWhenItFails)
{
    addStatus(A);
    const std::string block = addReportedSet("Set", {valueOf(A), {A + "$q"}, {A + "$t"}});
    run();
    // The quality that comes here without a value delivers nothing, but the line remembers it.
    send(reportOf(block, {{}, Value::quality(sim::quality::Test), Value::utcTime(stamp(1))}));
    EXPECT_THAT(arrivals(), IsEmpty());
    send(reportOf(block, {Value(2), {}, Value::utcTime(stamp(2))}));
    // Quality and time differ in this: the remembered quality still holds for a later value, while
    // a time holds only for the report that brought it.
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 2, stamp(2), KIV_QUALITY_TEST)));
    send(reportOf(block, {Value(3), sim::AccessError::HardwareFault, sim::AccessError::HardwareFault}));
    // When both reads fail, the last known quality stays, with the doubt added to it, and the
    // current time is used.
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, CurrentTime, KIV_QUALITY_TEST | Doubtful)));
}

TEST_F(ValueBinding, ATimeFromAnySegmentOfTheSameReportHolds)
{
    addStatus(A);
    const std::string block = addSetApart("Set", A);
    run();
    // The time comes ahead of its value here and has to be kept until the segment with the value
    // arrives.
    sendSegment(7, 0, true, reportOf(block, {{}, {}, Value::utcTime(stamp(1))}));
    sendSegment(7, 1, false, reportOf(block, {Value(1), {}, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, stamp(1))));
    sendSegment(8, 0, true, reportOf(block, {Value(2), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty()) << "The value waits for the rest of its report";
    sendSegment(8, 1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(3))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 2, stamp(3))));
    // The sequence number is new and the first segment never came. The time that segment 8 brought
    // must not be used for it.
    sendSegment(9, 1, false, reportOf(block, {Value(4), {}, {}}));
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

    // The report after it is no segment of number 10, so the waiting value is let go first, and
    // the order of the two values is kept.
    sendSegment(10, 0, true, reportOf(block, {Value(5), {}, {}}));
    send(reportOf(block, {Value(6), {}, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 5, CurrentTime), counted(A, 6, CurrentTime)))
        << "A report whose last segment never came loses nothing";
    sendSegment(11, 0, true, reportOf(block, {Value(7), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    device.dropConnection();
    waitUntilDown();
    // The arrivals are only collected here, since without a connection the device could not send
    // the report with which arrivals() ends.
    EXPECT_THAT(arrivalsSoFar(), ElementsAre(counted(A, 7, CurrentTime))) << "nor at a lost connection";
}

// The attribute is in three sets, so a newer value can come from another block or from a poll
// while the older one waits. The older one has to go out first, or it would be overwritten or
// would arrive after the newer.
TEST_P(HeldValues, AValueThatWaitsForALaterSegmentGoesOutBeforeTheNextPduCanTakeItsPlace)
{
    const rig::Member wholeA = addStatus(A);
    const std::string apart = addSetApart("Apart", A, GetParam());
    // The two blocks are always of different kinds, so the parameter tries both directions.
    const std::string whole = addReportedSet("Whole", {wholeA}, !GetParam());
    addPolledSet({wholeA});
    run();

    sendSegment(7, 0, true, reportOf(apart, {Value(1), {}, {}}));
    send(reportOf(whole, {status(0, 2)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, CurrentTime), counted(A, 0, stamp(2))))
        << "The later segments never come, and another block reports the attribute";

    sendSegment(8, 0, true, reportOf(apart, {Value(3), {}, {}}));
    // The device has the new value and its time before the poll starts, so the poll brings 4 with
    // stamp(4).
    device.set(A + "$stVal", 4);
    device.set(A + "$t", Value::utcTime(stamp(4)));
    poll();
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, CurrentTime), counted(A, 4, stamp(4)))) << "Nor does a read";
}

TEST_F(ValueBinding, SegmentsThatRepeatAMemberGiveEachOfItsValuesOnce)
{
    addStatus(A);
    const std::string block = addSetApart("Set", A);
    run();
    Arrivals expected;
    const auto repeat = [&](int sequenceNumber, int first, int count, bool ends) {
        for (int n = first; n < first + count; ++n) {
            // Each segment carries the value and its own time. The last one says that nothing
            // follows only if the caller wants the report to end: repeat(7, 1, 5, true) sends the
            // values 1 to 5, and only the fifth closes the report.
            sendSegment(sequenceNumber, n - first, !ends || n + 1 < first + count,
                        reportOf(block, {Value(n), {}, Value::utcTime(stamp(n))}));
            expected.push_back(counted(A, n, stamp(n)));
        }
    };
    repeat(7, 1, 5, true);
    EXPECT_EQ(arrivals(), expected) << "with a last segment";
    expected.clear();
    repeat(8, 10, 5, false);
    // The value 14 came in a segment that announced another, so it is held back while 10 to 13 are
    // already out, each pushed on by the one after it.
    const Arrival last = expected.back();
    expected.pop_back();
    EXPECT_EQ(arrivals(), expected) << "without one, but the last, which waits for the segment after it";
    clock.advance(1000);
    // When the wait is over, the last value keeps the time that came in its own segment.
    EXPECT_THAT(arrivals(), ElementsAre(last)) << "for a second";
}

TEST_F(ValueBinding, APolledValueThatWaitsForALaterAnswerGoesOutBeforeAReportCanTakeItsPlace)
{
    const rig::Member wholeA = addStatus(A);
    const std::string whole = addReportedSet("Whole", {wholeA});
    addPolledSetApart(A);
    run();

    device.set(A + "$stVal", 3);
    device.set(A + "$t", Value::utcTime(stamp(3)));
    // The first read, with the value, is answered, and the second, with the time, is held. The
    // value 3 now waits in the line.
    pollHolding(A + "$t");
    send(reportOf(whole, {status(0, 2)}));
    device.releaseHeld();
    // The report of the same attribute pushes the polled value out without its time. The time that
    // is released afterwards changes nothing and delivers nothing.
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, CurrentTime), counted(A, 0, stamp(2))));
}

TEST_P(HeldAcross, AValueGoesOutWithTheQualityAndTimeOfItsLaterSegmentWhateverComesBetween)
{
    addStatus(A);
    const std::string apart = addSetApart("Apart", A);
    const std::string other = addReportedSet("Other", {addStatus(B)});
    addStatus(C);
    // This block is buffered while the first is not, so segments of two kinds of block can lie
    // between each other.
    const std::string otherApart = addSetApart("OtherApart", C, true);
    addPolledSet({addStatus(D)});
    run();

    // The poll starts before the first segment, so that only its answer or refusal falls between
    // the two segments.
    if (GetParam() == Between::AnAnswerToAPoll || GetParam() == Between::ARefusalOfAPoll) {
        device.set(D + "$stVal", 2);
        device.set(D + "$t", Value::utcTime(stamp(2)));
        pollHolding(D);
    }
    sendSegment(7, 0, true, reportOf(apart, {Value(1), {}, {}}));
    Arrivals between;
    switch (GetParam()) {
    case Between::AnotherBlocksReport:
        send(reportOf(other, {status(2, 2)}));
        between = {counted(B, 2, stamp(2))};
        break;
    case Between::SegmentsOfAnotherBlock:
        sendSegment(3, 0, true, reportOf(otherApart, {Value(2), {}, {}}));
        // Nothing is expected from this, as the value of C now waits for its own later segment as
        // well.
        break;
    case Between::AnAnswerToAPoll:
        device.releaseHeld();
        between = {counted(D, 2, stamp(2))};
        break;
    case Between::ARefusalOfAPoll:
        refuseHeldRead(D);
        between = {counted(D, 0, CurrentTime, KIV_QUALITY_UNDEFINED_POSITION)}; // its last value, doubtful
        break;
    }
    // None of these PDUs stores into the attribute that waits, so A may not appear among the
    // arrivals yet.
    EXPECT_EQ(arrivals(), between) << "Each of these PDUs, and the report that ends arrivals(), stores elsewhere";

    sendSegment(
        7, 1, false,
        reportOf(apart, {{}, Value::quality(sim::quality::Invalid | sim::quality::Failure), Value::utcTime(stamp(3))}));
    // The quality and time of the second segment belong to the value of the first, even though the
    // line has handled something else in between.
    Arrivals expected{counted(A, 1, stamp(3), KIV_QUALITY_FAILURE)};
    if (GetParam() == Between::SegmentsOfAnotherBlock) {
        // The second report is completed after the first, so both waiting values are shown to be
        // kept apart.
        sendSegment(3, 1, false, reportOf(otherApart, {{}, {}, Value::utcTime(stamp(4))}));
        expected.push_back(counted(C, 2, stamp(4)));
    }
    EXPECT_EQ(arrivals(), expected);
}

TEST_F(ValueBinding, APolledValueGoesOutWithTheTimeOfItsLaterAnswerWhateverComesBetween)
{
    addStatus(A);
    const std::string other = addReportedSet("Other", {addStatus(B)});
    addStatus(C);
    const std::string apart = addSetApart("Apart", C);
    addPolledSetApart(A);
    run();

    device.set(A + "$stVal", 3);
    device.set(A + "$t", Value::utcTime(stamp(3)));
    // From here the polled value waits for the held answer. The report and the segment that follow
    // concern other attributes and must leave it alone.
    pollHolding(A + "$t");
    send(reportOf(other, {status(2, 2)}));
    sendSegment(5, 0, true, reportOf(apart, {Value(4), {}, {}}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(B, 2, stamp(2))));
    device.releaseHeld();
    // C still waits at this point; the end of the poll completes only what the poll itself
    // brought.
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, stamp(3))));
    sendSegment(5, 1, false, reportOf(apart, {{}, {}, Value::utcTime(stamp(5))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(C, 4, stamp(5)))) << "A poll's answer ends no report";
}

TEST_F(ValueBinding, AValueWhoseLaterSegmentsDoNotComeGoesOutWithinASecondOnce)
{
    addStatus(A);
    const std::string block = addSetApart("Set", A);
    addStatus(B);
    addPolledSetApart(B);
    run();

    sendSegment(7, 0, true, reportOf(block, {Value(1), {}, {}}));
    // The value is held back at first, which shows that it is the second on the clock that lets it
    // go.
    EXPECT_THAT(arrivals(), IsEmpty());
    clock.advance(1000);
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, CurrentTime)));
    // The value is already out with the current time. Delivering it again with the right time
    // would look like a second change to the host.
    sendSegment(7, 1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(2))}));
    EXPECT_THAT(arrivals(), IsEmpty()) << "The late segment brings nothing to deliver again";

    device.set(B + "$stVal", 3);
    device.set(B + "$t", Value::utcTime(stamp(3)));
    pollHolding(B + "$t");
    EXPECT_THAT(arrivals(), IsEmpty());
    // The same limit holds for a value whose time is in an answer that the device still owes.
    clock.advance(1000);
    EXPECT_THAT(arrivals(), ElementsAre(counted(B, 3, CurrentTime))) << "Nor does a poll's later answer";
    device.releaseHeld();
    EXPECT_THAT(arrivals(), IsEmpty());
}

TEST_F(ValueBinding, AValueWaitsForItsLaterSegmentsASecondOfTheTicksWhateverTheDateDoes)
{
    constexpr uint32_t BeforeTheWrapMs = 300;
    // The ticks start about a minute before their 32-bit counter wraps, which leaves room for the
    // start and the first two cases.
    clock.startTicksAt(UINT32_MAX - 60'000);
    addStatus(A);
    const std::string block = addSetApart("Set", A);
    run();

    sendSegment(7, 0, true, reportOf(block, {Value(1), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    // The date jumps by five seconds while the value waits. If the wait were measured by the date,
    // the value would be gone before its time arrived.
    clock.stepDate(5'000);
    sendSegment(7, 1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(1))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, stamp(1)))) << "The date has stepped forward";

    sendSegment(8, 0, true, reportOf(block, {Value(2), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    // If the date counted here, the value would have to wait about six seconds instead of one.
    clock.stepDate(-5'000);
    clock.advance(1000);
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 2, CurrentTime))) << "The date has stepped back";

    // Zero minus the ticks, taken as an unsigned number, is the time left to the wrap. With 30 000
    // ms left the clock moves by 29 700, so 300 ms remain and the wrap falls into the second that
    // the value waits.
    clock.advance(static_cast<uint32_t>(0 - clock.ticks()) - BeforeTheWrapMs);
    sendSegment(9, 0, true, reportOf(block, {Value(3), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    clock.advance(1000);
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, CurrentTime))) << "The ticks have wrapped";
}

TEST_F(ValueBinding, AValueIsNotTakenForLateWhileItsLaterSegmentOrAnswerWaitsInTheChannel)
{
    addStatus(A);
    const std::string apart = addSetApart("Apart", A);
    addStatus(B);
    addPolledSetApart(B);
    const std::string other = addReportedSet("Other", {addStatus(C)});
    run();

    sendSegment(7, 0, true, reportOf(apart, {Value(1), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    // The line's thread is stopped while it delivers C. Meanwhile the missing segment reaches the
    // channel and the waiting value becomes late, so both are true when the thread goes on.
    auto heldUp = holdUpLineAtDeliveryOf(C, [&] {
        sendSegment(7, 1, false, reportOf(apart, {{}, {}, Value::utcTime(stamp(2))}));
    });
    send(reportOf(other, {status(1, 1)}));
    // Before the report that arrivals() asks for, which would otherwise come ahead of what the hold sends.
    EXPECT_SOON(heldUp->load());
    // The time of A has to be stamp(2). A line that looked at the clock before it read its channel
    // would have delivered it with the current time.
    EXPECT_THAT(arrivals(), ElementsAre(counted(C, 1, stamp(1)), counted(A, 1, stamp(2))));

    device.set(B + "$stVal", 3);
    device.set(B + "$t", Value::utcTime(stamp(3)));
    pollHolding(B + "$t");
    // The same for a poll: the held answer is released during the stop and must be read before the
    // value is declared late.
    heldUp = holdUpLineAtDeliveryOf(C, [&] { device.releaseHeld(); });
    send(reportOf(other, {status(4, 4)}));
    EXPECT_SOON(heldUp->load());
    EXPECT_THAT(arrivals(), ElementsAre(counted(C, 4, stamp(4)), counted(B, 3, stamp(3)))) << "Nor a poll's answer";
}

TEST_F(ValueBinding, AChannelThatIsNeverEmptyKeepsALateValueBackForASecondAtMost)
{
    const auto channel = std::make_shared<EverReadableChannel>();
    // The line must get this channel from its first connection on, so it is set before run().
    channels = host::always(channel);
    addStatus(A);
    const std::string block = addSetApart("Set", A);
    run();

    sendSegment(7, 0, true, reportOf(block, {Value(1), {}, {}}));
    EXPECT_THAT(arrivals(), IsEmpty());
    channel->setEverReadable(true);
    clock.advance(1000);
    // Real time for the line's thread to act on the step. Without this pause the check below could
    // pass simply because the line had not run yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(arrivalsSoFar(), IsEmpty()) << "What the channel holds is read first";
    // Two seconds after its arrival the value goes out although the channel still claims to hold
    // data, so a device that never stops sending cannot keep it back for good.
    clock.advance(1000);
    EXPECT_SOON(arrivalsSoFar() == Arrivals{counted(A, 1, CurrentTime)});
    channel->setEverReadable(false);
}

TEST_F(ValueBinding, AReportOfNoBlockLeavesAValueWaitingButOneOfAKnownBlockThatCannotBeReadLetsItGo)
{
    addStatus(A);
    const std::string block = addSetApart("Set", A);
    // Two blocks get the same report ID, so a report that bears it cannot be assigned to either of
    // them.
    for (const char* name : {"One", "Two"})
        device.fix(addReportedSet(name, {addStatus(A + name)}) + "$RptID", "Shared");
    const std::string other = addReportedSet("Other", {addStatus(B)});
    run();

    // A report from an unknown block and one with the ambiguous ID. Neither can store into the
    // waiting attribute, so the value may keep waiting for its time.
    for (const char* stranger : {"LD0/LLN0$RP$rcbUnknown01", "Shared"}) {
        sendSegment(7, 0, true, reportOf(block, {Value(1), {}, {}}));
        send(reportOf(stranger, {Value(0)}));
        sendSegment(7, 1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(2))}));
        EXPECT_THAT(arrivals(), ElementsAre(counted(A, 1, stamp(2)))) << stranger;
    }

    sendSegment(8, 0, true, reportOf(block, {Value(3), {}, {}}));
    // The block is known, but an access error stands where the inclusion belongs, so the line
    // cannot tell which members the report holds. It lets the waiting value go, and the segment
    // that follows is too late to give it a time.
    device.sendPdu(sim::pdu::reportOf({Value(other), Value::bitString("00"), sim::AccessError::HardwareFault}));
    sendSegment(8, 1, false, reportOf(block, {{}, {}, Value::utcTime(stamp(4))}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 3, CurrentTime))) << "Its inclusion cannot be read";
}

TEST_P(TagsOfOneAttribute, TakeEachTheQualityAndTimeOfItsOwnElement)
{
    addStatus(A, 1);
    // With the one that addStatus() made there are three tags of the same name, one for each
    // element below.
    addTag(A + "$stVal");
    addTag(A + "$stVal");
    // The number is value and time in one: B gets 2 with the test quality, C gets 3 with the
    // quality for old data.
    for (const auto& [object, quality, time] : {std::tuple(B, sim::quality::Test, 2), {C, sim::quality::OldData, 3}}) {
        device.addStatus(object, 0);
        device.change(object + "$stVal", time, quality, stamp(time));
    }
    const std::string value = A + "$stVal";
    // The third element mixes the two objects, taking its quality from B and its time from C, so
    // the two names have to be followed separately.
    const rig::Member own{A, {{value, B + "$q", B + "$t"}, {value, C + "$q", C + "$t"}, {value, B + "$q", C + "$t"}}};
    if (GetParam() == ElementsIn::DataSet) {
        addReportedSet("Set", {{B}, {C}, own});
    } else {
        addReportedSet("Set", {{B}, {C}, {A}, addStatus(A + "Tagged")}); // A set without any element is dropped.
        description.body += R"(<CfgFreeOb><CfgSigInPredDS Signame=")" + A + R"(">)";
        for (const rig::Member::Element& element : own.elements)
            description.body += R"(<CfgSigDAElem NameDAI=")" + element.name + R"(" StrQ=")" + element.quality +
                                R"(" StrT=")" + element.time + R"("/>)";
        description.body += "</CfgSigInPredDS></CfgFreeOb>";
    }
    // The map is sorted by tag number, so the expectation also says that the first tag goes with
    // the first element, the second with the second and so on.
    std::map<uint32_t, Arrivals> tags;
    for (const Arrival& arrival : run()) {
        if (arrival.tag == value)
            tags[arrival.tagNumber].push_back(arrival);
    }
    EXPECT_THAT(tags, ElementsAre(Pair(_, ElementsAre(counted(A, 1, stamp(2), KIV_QUALITY_TEST))),
                                  Pair(_, ElementsAre(counted(A, 1, stamp(3), KIV_QUALITY_OLD_DATA))),
                                  Pair(_, ElementsAre(counted(A, 1, stamp(3), KIV_QUALITY_TEST)))));
}

TEST_F(ValueBinding, TagsOfOneAttributeThatNoElementTellsApartShareTheBindingOfTheFirst)
{
    // The set's member has an element with its own quality and time, and the free object below
    // names those of C for the same value. There are two tags, but neither place lists two
    // elements to share out among them.
    addReportedSet("Set", {addStatus(A, 1), addStatus(C)});
    addTag(A + "$stVal");
    description.body += R"(<CfgFreeOb><CfgSigInPredDS Signame=")" + A + R"("><CfgSigDAElem NameDAI=")" + A +
                        R"($stVal" StrQ=")" + C + R"($q" StrT=")" + C + R"($t"/></CfgSigInPredDS></CfgFreeOb>)";
    device.change(C + "$stVal", 3, sim::quality::Test, stamp(3));
    Arrivals tagsOfA;
    for (const Arrival& arrival : run()) {
        if (arrival.tag == A + "$stVal")
            tagsOfA.push_back(arrival);
    }
    // Both tags get the quality and time that the free object names, not the stamp(0) that A has
    // of its own.
    EXPECT_THAT(tagsOfA,
                ElementsAre(counted(A, 1, stamp(3), KIV_QUALITY_TEST), counted(A, 1, stamp(3), KIV_QUALITY_TEST)))
        << "The set's member and the free object have one element each";
}
