/*
 * Calls the functions of the host's service table directly on a line that is not started, so that
 * the test plays the line's own thread. What the functions do shows in their results, in the
 * line's state and in what the Recorder heard.
 */
#include "tools/host/Line.h"
#include "tools/host/MemoryChannel.h"
#include "tools/host/Recorder.h"

#include <gmock/gmock.h>

#include <future>

using namespace host;

class HostServices : public testing::Test {
protected:
    static LineConfig oneTag()
    {
        LineConfig config;
        config.tags = {signalTag("tag", KIV_TYPE_BLOCK)};
        return config;
    }

    // With a limit of 0 this does not wait. It uses up the event that it finds, so a second call
    // tells whether anything was left over.
    bool eventWaits() { return srv.WaitEvents(line.record(), 0) != 0; }

    const kivSrvInterface& srv = *services();
    Clock clock{Clock::Mode::Test};
    Recorder heard;
    std::shared_ptr<MemoryChannel> channel = std::make_shared<MemoryChannel>();
    Line line{oneTag(), clock, heard, always(channel)};
};

TEST_F(HostServices, EachEventEndsOneWaitWhetherItComesBeforeOrDuringIt)
{
    kivDriver* const drv = srv.DriverCreate(line.record(), KIV_KIND_TCP_CLIENT);
    // Each event happens twice, once before a wait and once during one, so each has to work again:
    // the fourth opens the driver the first time and closes it the second.
    const std::function<void()> events[] = {
        [&] { line.send(KIV_MSG_STATISTICS); },
        [&] { line.write("tag", TagValue::ofByte(1)); },
        [&] { srv.WakeLine(line.record(), KIV_WAKE_VALUES); },
        [&] { channel->isConnected() ? srv.DriverClose(drv) : srv.DriverOpen(drv); },
        [&] { clock.advance(1); },
        [&] { line.requestFinish(); },
    };
    for (const auto& event : events) {
        SCOPED_TRACE(&event - events);
        event();
        EXPECT_TRUE(eventWaits());
        EXPECT_FALSE(eventWaits());

        // The wait may last 20 s but is given only 10 s to end, so a missed event shows as a wait
        // that is not ready, and not as one that ran out. The event comes only when the line is
        // idle, which means inside the wait.
        auto wait = std::async(std::launch::async, srv.WaitEvents, line.record(), 20'000);
        ASSERT_TRUE(waitUntil([&] { return line.isIdle(); }));
        event();
        EXPECT_EQ(wait.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
}

TEST_F(HostServices, NoWakeIsLost)
{
    constexpr int Rounds = 5000;
    std::atomic<int> taken{0};
    std::thread waker([&] {
        for (int round = 0; round < Rounds; ++round) {
            line.wake();
            // The next wake has to wait until this one is taken, as two wakes before one wait
            // could count as a single event.
            while (taken == round)
                std::this_thread::yield();
        }
    });
    uint64_t longest = 0;
    // A lost wake makes one wait last its full 5000 ms, which ends the loop at once.
    for (; taken < Rounds && longest < 5000; ++taken) {
        const uint64_t start = clock.elapsed();
        srv.WaitEvents(line.record(), 5000);
        longest = std::max(longest, clock.elapsed() - start);
    }
    // If the loop ended early, the waker still spins on its round; this value equals no round and
    // lets it run to its end, so that join returns.
    taken = Rounds;
    waker.join();
    EXPECT_LT(longest, 5000u);
}

TEST_F(HostServices, TimersFireOnceAndInOrder)
{
    kivLine* const record = line.record();
    srv.SetTimer(record, 31, 60'000);
    srv.SetTimer(record, 2, 90'000);
    srv.SetTimer(record, 5, 70'000);
    srv.SetTimer(record, 5, 0);
    // Each running timer is the bit of its number: 31 gives 0x80000000 and 2 gives 0x4. Timer 5 is
    // missing because a delay of 0 stopped it.
    EXPECT_EQ(srv.RunningTimers(record), 0x80000004u);
    EXPECT_FALSE(srv.TimerExpired(record));

    clock.advance(90'000);
    EXPECT_TRUE(srv.TimerExpired(record));
    // Both timers are due after the one advance, and they come in the order of their times, 60'000
    // before 90'000, not of their numbers.
    EXPECT_EQ(srv.ExpiredTimer(record), 31);
    EXPECT_EQ(srv.ExpiredTimer(record), 2);
    EXPECT_EQ(srv.RunningTimers(record), 0u);
    EXPECT_EQ(srv.NextTimerDelay(record), 0xFFFFFFFFu);
}

TEST_F(HostServices, ABlockOfTheDriversIsCopiedAndNotFreed)
{
    char block[] = "abc";
    kivVariant* const value = srv.NewVariant(line.record());
    value->TYPE = KIV_TYPE_BLOCK;
    // The block points to an array on the stack, which FreeVariant must leave alone. The later
    // change to it shows that the tag's value is a copy.
    value->value.block = {3, block};
    EXPECT_TRUE(srv.WriteTagValue(line.record()->tags0[0], value));
    srv.FreeVariant(value);
    block[0] = 'x';
    EXPECT_THAT(heard.values("tag"), testing::ElementsAre(TagValue::ofBlock("abc")));
}

TEST(Values, ReadAsWords)
{
    EXPECT_EQ(describe(TagValue::ofByte(1).withCause(11)), "1  good  command refused");
    // Flags without a word are given together in hex, here the 0x20000 of 0x20404, and the
    // unprintable octal 033 as \x1b.
    EXPECT_EQ(describe(TagValue::ofBlock("a\033").withFlags(0x20404)), R"("a\x1b"  old-data,test,0x20000)");
}
