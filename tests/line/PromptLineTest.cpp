// A line is prompt without being busy: it sleeps until its channel, the host or the worker has something for it.

#include "tests/line/ValueFixture.h"

#include <thread>

using sim::Reaction;
using sim::Service;

namespace {

using namespace std::chrono_literals;

class PromptLine : public ValueTest {};

} // namespace

TEST_F(PromptLine, AReportWakesTheLineOnceAndBringsAllItsValuesInOrder)
{
    // Enough members to tell a wake for each value, about forty, from a wake for the whole report.
    constexpr int Members = 40;
    std::vector<rig::Member> members;
    std::vector<std::string> objects;
    for (int i = 0; i < Members; ++i) {
        objects.push_back("LD0/GGIO3$ST$Ind" + std::to_string(i));
        members.push_back(addStatus(objects.back()));
    }
    const std::string block = addReportedSet("Burst", members);
    run();

    std::vector<std::optional<sim::AccessResult>> values;
    Arrivals expected;
    for (int i = 0; i < Members; ++i) {
        values.push_back(status(100 + i, i));
        expected.push_back(counted(objects[i], 100 + i, stamp(i)));
    }
    // Counted after the start, whose own wakes would otherwise spoil the difference.
    const uint64_t wakes = line->wakeRequests();
    send(reportOf(block, values));
    EXPECT_EQ(arrivals(), expected);
    EXPECT_LE(line->wakeRequests() - wakes, 2u) << "one for the burst and one for the report that marks its end";
}

TEST_F(PromptLine, ALineThatAwaitsAnAnswerWaitsOnItsChannel)
{
    device.once(Service::GetNameList, "", Reaction::hold());
    start();
    // The line must be in the middle of waiting for the held answer before its counters are read.
    ASSERT_SOON(device.counters().heldRequests == 1);
    const uint64_t reads = line->channelReads();
    const uint64_t waits = line->waits();
    // Real time has to pass here: a line that looked at its channel every 10 ms would read about
    // thirty times, far beyond the limit.
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(line->channelReads() - reads, 2u);
    EXPECT_LE(line->waits() - waits, 3u);

    // The late answer must still be taken, and the start goes on from there.
    device.releaseHeld();
    runUntilActive();
}
