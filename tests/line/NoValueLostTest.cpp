// Values arrive once each and in order, however many they are and whatever becomes of the connection.

#include "tests/line/ValueFixture.h"

using host::TagValue;
using sim::Reaction;
using sim::Service;
using sim::Value;
using testing::ElementsAre;

namespace {

/// More than the queue to the host holds.
constexpr int Flood = 2100;

// Feeds numbered changes of A to the simulated device and compares what the host got with the list
// that count() built from the same numbers. The lists are compared whole, with value, stamp and
// quality, so a value that is lost, repeated or out of order fails the test. Between the changes
// the tests cut the connection, damage a packet or hold a request back. Odd numbers carry the test
// quality, so neighbours differ in more than their number.
class NoValueLost : public ValueTest {
protected:
    /// Lets A take these values, and gives what the host should get.
    Arrivals count(int first, int last)
    {
        Arrivals events;
        for (int n = first; n <= last; ++n) {
            device.change(A + "$stVal", n, n % 2 ? sim::quality::Test : sim::quality::Good, stamp(n));
            events.push_back(counted(A, n, stamp(n), n % 2 ? KIV_QUALITY_TEST : 0));
        }
        return events;
    }

    /// The general interrogation that follows a connection repeats the present value.
    static Arrivals thenInterrogated(Arrivals events)
    {
        events.push_back(events.back());
        return events;
    }
};

} // namespace

TEST_F(NoValueLost, EventsBufferedWhileTheLineIsDownArriveAfterwards)
{
    addReportedSet("Set", {addStatus(A)}, true);
    run();
    // The first round uses 1 to 51 and the second 101 to 151, so a value left over from one cannot
    // pass for a value of the other.
    for (const int first : {1, 101}) {
        const Arrivals before = count(first, first + 2);
        EXPECT_EQ(arrivals(), before);
        device.dropConnection();
        waitUntilDown();
        const Arrivals meanwhile = count(first + 3, first + 50);
        EXPECT_EQ(run(), thenInterrogated(meanwhile));
    }
}

TEST_F(NoValueLost, ABufferedEventThatWasLostOnItsWayIsAskedForAgain)
{
    addReportedSet("Set", {addStatus(A)}, true);
    run();
    count(1, 2);
    arrivals();
    device.truncateNextPacket(20, true);
    const Arrivals lost = count(3, 5);
    waitUntilDown();
    EXPECT_EQ(run(), thenInterrogated(lost));
}

TEST_F(NoValueLost, ValuesThatCameJustBeforeTheConnectionEndedArrive)
{
    addReportedSet("Set", {addStatus(A)});
    run();
    // Output is paused before the changes, so that the 200 values and the end of the connection
    // reach the line close together once it resumes.
    device.pauseOutput();
    const Arrivals last = count(1, 200);
    device.dropConnection();
    device.resumeOutput();
    waitUntilDown();
    EXPECT_EQ(arrivalsSoFar(), last);
}

TEST_F(NoValueLost, ValuesArriveWhileTheLineIsNotActiveYet)
{
    addReportedSet("Set", {addStatus(A)});
    device.on(Service::Write, addReportedSet("Later", {addStatus(B)}) + "$RptEna", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1);
    count(1, 1);
    awaitValues(A + "$stVal", 2);
    EXPECT_THAT(arrivalsSoFar(), ElementsAre(counted(A, 0, stamp(0)), counted(A, 1, stamp(1), KIV_QUALITY_TEST)));
    EXPECT_FALSE(line->isActive());
}

TEST_F(NoValueLost, OneReportMayHoldMoreValuesThanTheQueue)
{
    constexpr int PerObject = 100;
    std::vector<rig::Member> members;
    Arrivals expected;
    // 2100 values in steps of 100 make 21 objects, each with one t and 100 values, so that all
    // elements of an object share stamp(first).
    for (int first = 0; first < Flood; first += PerObject) {
        const std::string object = A + std::to_string(first);
        members.push_back({object});
        std::vector<std::pair<std::string, Value>> attributes = {{"t", Value::utcTime(stamp(first))}};
        for (int n = first; n < first + PerObject; ++n) {
            const std::string text = std::to_string(n), tag = object + "$v" + text;
            attributes.emplace_back("v" + text, text);
            members.back().elements.push_back({tag, {}, object + "$t"});
            addTag(tag);
            expected.push_back({tag, TagValue::ofBlock(text), stamp(first)});
        }
        device.addVariable(object, Value::record(attributes));
    }
    addReportedSet("Set", members);
    config.debugLevel = KIV_LOG_INFO;
    EXPECT_EQ(run(), expected);
}
