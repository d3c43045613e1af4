// A line is prompt without being busy: it sleeps until its channel, the host or the worker has something for it.

#include "tests/line/ValueFixture.h"

#include <thread>

using sim::Reaction;
using sim::Service;

namespace {

using namespace std::chrono_literals;

class PromptLine : public ValueTest {};

} // namespace

TEST_F(PromptLine, ALineThatAwaitsAnAnswerWaitsOnItsChannel)
{
    device.once(Service::GetNameList, "", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1);
    const uint64_t reads = line->channelReads();
    const uint64_t waits = line->waits();
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(line->channelReads() - reads, 2u);
    EXPECT_LE(line->waits() - waits, 3u);

    device.releaseHeld();
    runUntilActive();
}
