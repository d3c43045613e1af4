/*
 * Asks lines to finish at awkward moments: with values or writes still queued, with a thread
 * inside them, with a silent device or a stalled channel, or not before the process exits. Most
 * tests bring a CountingBay up and stop a thread at a known point, by a closed gate or by a device
 * or channel that no longer answers. They then request the finish and compare the bay's counters.
 * Gates have to be closed before the event that is to run into them. Checks placed straight after
 * finish() count on the line having ended by then.
 */
#include "tests/line/CountingBay.h"
#include "tools/host/MemoryChannel.h"

#include <dlfcn.h>

using host::TagValue;

namespace {

class LineEnd : public testing::Test {
protected:
    /// Gives a finishing line the time to end, which it should not.
    static void expectToLinger(CountingBay& bay)
    {
        // Teardown must have begun before the 50 ms look starts. Otherwise a line that had not yet
        // noticed the request would pass as one that lingers.
        EXPECT_SOON(bay.teardowns > 0);
        EXPECT_FALSE(host::waitUntil([&] { return bay.line->hasEnded(); }, std::chrono::milliseconds(50)));
    }

    /// Pauses skip the clock ahead, so what it gains on real time is what the line would have slept.
    static int64_t sleptMs(const CountingBay& bay)
    {
        // The two clocks start at unrelated points, so one result means nothing by itself and only
        // the difference of two calls counts. A pause of 3000 ms that is skipped in no time raises
        // the result by 3000.
        const auto real = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<int64_t>(bay.clock.elapsed()) - real / std::chrono::milliseconds(1);
    }

    // Needs a sleptBefore taken no later than the first request to finish. The limit is on skipped
    // pauses, not on real time: a line that sits out a pause of 3000 ms while it ends fails here,
    // though the test itself hardly waits.
    static void expectPromptEnd(CountingBay& bay, int64_t sleptBefore)
    {
        bay.line->requestFinish();
        EXPECT_SOON(bay.line->hasEnded());
        EXPECT_LT(sleptMs(bay) - sleptBefore, 1000);
    }

    // The argument is evaluated before the other overload requests the finish, so the measurement
    // starts at this call.
    static void expectPromptEnd(CountingBay& bay) { expectPromptEnd(bay, sleptMs(bay)); }

    host::ScratchDirectory directory;
};

TEST_F(LineEnd, DeliversItsValuesDropsItsWritesAndLetsTheOthersRunOn)
{
    // One count() of the first bay queues 20 values, on which the check of valuesQueued below
    // relies.
    CountingBay ending(1, 20), other(2);
    ending.runUntilActive();
    other.runUntilActive();
    ASSERT_SOON(ending.isUpToDate() && other.isUpToDate());

    // The lines share one worker. Held in the Log call with which it begins the other line's
    // write, it cannot get to the three writes that are queued for the ending line.
    other.holdLogOf(CountingBay::WorkerBegins);
    other.line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_SOON(other.logging.holdsSomebody());
    for (int i = 0; i < 3; ++i)
        ending.line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_SOON(ending.writesTaken == 3);

    // Any line may deliver for another, so the ending one is kept away until the other's thread is in the gate.
    const int queued = ending.valuesQueued;
    ending.holdLogOf(CountingBay::ValueIsQueued);
    ending.count();
    ASSERT_SOON(ending.logging.holdsSomebody());
    // With the other line's thread shut in while it delivers, the 20 values can pile up in the
    // queue before the finish is requested.
    other.delivery.close();
    other.count();
    ASSERT_SOON(other.delivery.holdsSomebody());
    ending.logging.open();
    ASSERT_SOON(ending.valuesQueued >= queued + 20);
    ending.line->requestFinish();
    other.delivery.open();
    ASSERT_SOON(ending.line->hasEnded());
    EXPECT_TRUE(ending.isUpToDate());
    // The line is destroyed while its three writes still lie before the held worker. The worker is
    // let go only after that, and has to pass over them and still complete the other line's
    // command.
    ending.line.reset();

    other.logging.open();
    EXPECT_SOON(other.accepted == 1);
    other.count();
    EXPECT_TRUE(other.operate(false));
    EXPECT_SOON(other.isUpToDate());
    EXPECT_EQ(ending.opers + ending.accepted + ending.refused, 0);
}

// The worker is already inside the line when the finish is requested. The line may not end under
// it, and the write that it has begun is refused without reaching the device. Writes that were not
// begun get no answer at all, as the test above shows.
TEST_F(LineEnd, WaitsForTheWorkerThatIsInsideIt)
{
    CountingBay ending(1), other(2);
    ending.runUntilActive();
    other.runUntilActive();
    ending.holdLogOf(CountingBay::WorkerBegins);
    ending.line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_SOON(ending.logging.holdsSomebody());

    ending.line->requestFinish();
    expectToLinger(ending);
    ending.logging.open();
    ending.line->finish();
    EXPECT_EQ(ending.opers, 0);
    EXPECT_EQ(ending.refused, 1);
}

TEST_F(LineEnd, WaitsForAnotherLineThatIsDeliveringItsLastValue)
{
    CountingBay ending(1, 1), other(2, 1);
    ending.runUntilActive();
    other.runUntilActive();
    ASSERT_TRUE(ending.operate(true) && other.operate(true));
    other.delivery.close();
    other.count();
    ASSERT_SOON(other.delivery.holdsSomebody());
    // Closed before the value is sent, so that the thread that delivers it is caught inside the
    // ending line. The other line's thread leaves its own gate only when this value is queued, and
    // can then go on to it.
    ending.delivery.close();
    ending.count();
    ASSERT_TRUE(host::waitUntil([&] { return ending.valuesQueued == 3; }));
    other.delivery.open();
    ASSERT_SOON(ending.delivery.holdsSomebody());

    ending.line->requestFinish();
    EXPECT_FALSE(host::waitUntil([&] { return ending.line->hasEnded(); }, std::chrono::milliseconds(50)));
    ending.delivery.open();
    ending.line->finish();
    EXPECT_TRUE(ending.isUpToDate());
}

TEST_F(LineEnd, TheLastOneLetsTheLibraryUnloadAndLoadAgain)
{
    CountingBay bay;
    // The baseline is taken before the first line starts, so that the library's own threads are
    // not part of it.
    const int threads = entriesOf("/proc/self/task");
    // Qt stays loaded, and so may the one descriptor that it opens for the first thread of a process.
    const int files = entriesOf("/proc/self/fd") + 1;
    for (int round = 0; round < 3; ++round) {
        bay.runUntilActive();
        bay.count();
        EXPECT_TRUE(bay.operate(true));
        EXPECT_SOON(bay.isUpToDate());
        bay.line.reset();
        // With RTLD_NOLOAD, dlopen only looks the library up and gives null when it is not
        // resident. For this the test may hold no host::Library of its own, as the next one does.
        EXPECT_EQ(dlopen(LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr);
        EXPECT_SOON(entriesOf("/proc/self/task") <= threads && entriesOf("/proc/self/fd") <= files);
    }
}

TEST_F(LineEnd, TheWorkerStopsWithTheLastLineAndStartsWithTheNext)
{
    // Keeps the library in the process, so that the thread count falls because the worker stops
    // and not because of an unload.
    const host::Library staysLoaded(LIBRARY_FILE);
    CountingBay bay;
    const int threads = entriesOf("/proc/self/task");
    for (int round = 0; round < 2; ++round) {
        bay.runUntilActive();
        EXPECT_TRUE(bay.operate(true));
        bay.line.reset();
        EXPECT_SOON(entriesOf("/proc/self/task") <= threads);
    }
}

TEST_F(LineEnd, NeedNotComeBeforeTheProcessExits)
{
    // Static because the atexit handler is a plain function pointer and cannot capture. The bay is
    // not deleted, so it is still there when the handler runs.
    static CountingBay* bay = nullptr;
    const auto exitWhileRunning = [] {
        // Registered before the library is loaded, this runs when its static objects have had their turn.
        std::atexit([] {
            bay->reconnect();
            bay->count();
            const bool works = bay->operate(true) && host::waitUntil([] { return bay->isUpToDate(); });
            bay->line->finish();
            std::_Exit(works ? 0 : 1); // Without a leak check, which would find the objects that were kept.
        });
        bay = new CountingBay;
        bay->runUntilActive();
        std::exit(0);
    };
    // In this style the forked child runs the statement directly. The exit code that counts is the
    // one from _Exit in the handler, which replaces the 0 given to std::exit.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(exitWhileRunning(), testing::ExitedWithCode(0), "");
}

TEST_F(LineEnd, IsPromptWhereverTheDeviceFallsSilent)
{
    const host::Library staysLoaded(LIBRARY_FILE);
    bool commandEnded = false;
    // Each round lets the device answer one request more: with request at 4, three are answered
    // and the fourth is not. The rounds stop once the whole command fits in before the silence.
    for (size_t request = 1; request < 200 && !commandEnded && !HasFailure(); ++request) {
        SCOPED_TRACE("silent from request " + std::to_string(request));
        // Declared before the bay and so destroyed after it, as the rule refers to it.
        std::atomic<size_t> requests{0};
        CountingBay bay;
        bay.device.addRule([&](const sim::Request&) {
            return ++requests >= request ? sim::Reaction::silence() : sim::Reaction::normal();
        });
        bay.start();
        // Silence during the start-up keeps the line from running, so reaching the silent request
        // has to end the wait as well.
        ASSERT_SOON(requests >= request || bay.running);
        bay.line->write(rig::Switch, TagValue::ofByte(1));
        ASSERT_SOON(requests >= request || bay.accepted > 0);
        commandEnded = bay.accepted > 0;
        expectPromptEnd(bay);
    }
    // Fails if the rounds ran out before a command got through, since later points of silence
    // would then be untried.
    EXPECT_TRUE(commandEnded);
}

TEST_F(LineEnd, IsPromptWhereverTheChannelStalls)
{
    const host::Library staysLoaded(LIBRARY_FILE);
    bool commandEnded = false;
    for (int write = 1; write < 200 && !commandEnded && !HasFailure(); ++write) {
        SCOPED_TRACE("stalled from write " + std::to_string(write));
        std::atomic<int> writes{0};
        std::atomic<int64_t> sleptBefore{0};
        CountingBay bay;
        bay.channelTakes = [&] {
            // With write at 3, two calls are taken, the third is not, and the fourth notes the
            // time slept and requests the finish. The comparison is for equality, so that this
            // happens once.
            if (++writes == write + 1) {
                sleptBefore = sleptMs(bay);
                bay.line->requestFinish();
            }
            return writes < write;
        };
        bay.start();
        ASSERT_SOON(writes > write || bay.running);
        bay.line->write(rig::Switch, TagValue::ofByte(1));
        ASSERT_SOON(writes > write || bay.accepted > 0);
        commandEnded = bay.accepted > 0;
        // After a completed command the stall need not have come, so the measurement starts now.
        // Otherwise it starts at the request made within the callback.
        expectPromptEnd(bay, commandEnded ? sleptMs(bay) : sleptBefore.load());
    }
    EXPECT_TRUE(commandEnded);
}

TEST_F(LineEnd, IsPromptWithoutAConnectionAndWithinAPacket)
{
    using Opening = host::MemoryChannel::Opening;
    for (const Opening opening : {Opening::Refuse, Opening::Stall, Opening::Accept}) {
        const auto channel = std::make_shared<host::MemoryChannel>(opening);
        LineUnderTest dead;
        dead.channels = host::always(channel);
        dead.start();
        ASSERT_SOON(channel->opens() > 0);
        channel->feed({3, 0, 0, 22, 17});
        // Without a connection the line has to be at rest before it is told to finish. With Accept
        // it waits for the rest of the packet, so it is enough that it has read what there was.
        ASSERT_SOON(channel->unread() == 0 && (opening == Opening::Accept || dead.line->isIdle()));
        dead.line->requestFinish();
        EXPECT_SOON(dead.line->hasEnded());
    }
}

} // namespace
