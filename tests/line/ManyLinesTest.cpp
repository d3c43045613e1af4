/*
 * Runs several lines of one library side by side and checks that trouble in one costs the others
 * neither values nor commands. Each test brings its bays up and disturbs some of them, by closed
 * gates, full queues, throwing host services or a stalled channel. It then looks at the others
 * through expectEachValueOnceAndInOrder() or reportAndOperate(). The lines share the queue to the
 * host, the threads that deliver from it and the worker with its queue, which is where one could
 * hold up another.
 */
#include "tests/line/CountingBay.h"

#include <future>

using host::TagValue;

namespace {

// The tests need this and the next constant to know when a queue must be full. They only compare
// with them and do not set the sizes.
constexpr int QueuedForHost = 2048;
constexpr int QueuedForWorker = 512;
constexpr int Deliverers = 4; ///< Threads that deliver at once.

class ManyLines : public testing::Test {
protected:
    // The tally is meaningful only when the bay is up to date, so that is awaited first, with a
    // long limit for the loaded tests. The trace tells which line failed where this is called in a
    // loop.
    static void expectEachValueOnceAndInOrder(const CountingBay& bay)
    {
        SCOPED_TRACE("line " + std::to_string(bay.config.number));
        EXPECT_TRUE(host::waitUntil([&] { return bay.isUpToDate(); }, std::chrono::seconds(60)));
        const CountingBay::Tally tally = bay.tally();
        EXPECT_EQ(tally.wrong, 0);
        EXPECT_EQ(tally.unsorted, 0);
        EXPECT_EQ(tally.repeated, 0);
    }

    /// Up, and with the values of the general interrogation delivered.
    static void bringUp(CountingBay& bay)
    {
        bay.runUntilActive();
        EXPECT_SOON(bay.isUpToDate() && !bay.seen(rig::Power).empty());
    }

    // Expects no command under way on this bay, or an older acknowledgement would satisfy the wait
    // for accepted. The written position alternates between 0 and 1 with the number of accepted
    // commands. Reports go out before and after the write, so values and command overlap.
    static void reportAndOperate(CountingBay& bay)
    {
        const int before = bay.accepted;
        bay.count(5);
        bay.line->write(rig::Switch, TagValue::ofByte(before % 2));
        bay.count(5);
        EXPECT_SOON(bay.accepted > before);
        // One model acknowledges ahead of the termination. This report follows that, so the command is over with it.
        bay.count();
        expectEachValueOnceAndInOrder(bay);
        EXPECT_EQ(bay.opers, bay.accepted);
    }

    host::ScratchDirectory directory;
    // Holds the library for the whole test, so that it is not unloaded when the last running line
    // of a test ends.
    const host::Library library{LIBRARY_FILE};
};

TEST_F(ManyLines, RunUndisturbedWhileOthersStartFailAndFinish)
{
    constexpr uint32_t Lines = 16;
    std::atomic<uint32_t> up{0};
    std::atomic<bool> over{false};
    std::vector<std::future<void>> lines;
    for (uint32_t number = 1; number <= Lines; ++number) {
        lines.push_back(std::async(std::launch::async, [&, number] {
            CountingBay bay(number, 4, static_cast<sim::ControlModel>(1 + number % 4));
            bringUp(bay);
            ++up;
            // Every line does at least three rounds and then goes on until the visits are over.
            // The limit of 1000 and the look at HasFailure keep a failing test from running on.
            for (int round = 0; round < 1000 && (round < 3 || !over) && !HasFailure(); ++round)
                reportAndOperate(bay);
        }));
    }
    // At least three visits, and more while some of the 16 lines are still coming up, so that
    // starts and ends also fall into their start-up.
    for (uint32_t visit = 0; visit < 50 && (visit < 3 || up < Lines); ++visit) {
        CountingBay broken(Lines + 1), visitor(Lines + 2);
        broken.config.unit.description = "<CfgIed";
        broken.config.params.set("negMMSPduSize", 10);
        EXPECT_FALSE(broken.start());
        bringUp(visitor);
        reportAndOperate(visitor);
        visitor.count(5);
        // The visitor is destroyed right after this, with reports and a command possibly still
        // under way.
        visitor.line->write(rig::Switch, TagValue::ofByte(1));
    }
    over = true;
    // get() also passes on an exception from the thread, such as the one of a line that did not
    // come up.
    for (auto& line : lines)
        line.get();
}

TEST_F(ManyLines, EachTagGetsItsValuesInOrderWhileTheyAllDeliverAtOnce)
{
    constexpr uint32_t Lines = 16;
    constexpr int Tags = 50;
    // 16 lines with 50 tags and 200 reports make 160000 values, against 2048 places in the queue.
    constexpr int Reports = 200; // Together more than the queue to the host holds, many times over.
    std::vector<std::unique_ptr<CountingBay>> bays;
    for (uint32_t number = 1; number <= Lines; ++number) {
        bays.push_back(std::make_unique<CountingBay>(number, Tags));
        bringUp(*bays.back());
    }
    std::vector<std::future<void>> devices;
    // The captured reference is to the element of the vector and not to the loop variable, so it
    // stays valid after the loop step.
    for (auto& bay : bays)
        devices.push_back(std::async(std::launch::async, [&bay] { bay->count(Reports); }));
    for (auto& device : devices)
        device.get();
    for (const auto& bay : bays)
        expectEachValueOnceAndInOrder(*bay);
}

TEST_F(ManyLines, AFullQueueLosesNeitherValuesNorTheWorkersAcknowledgements)
{
    // The list needs one bay for each of the Deliverers, with a number of its own. With a thread
    // left over, the queue would be emptied and not fill up.
    CountingBay slow[Deliverers] = {CountingBay(1), CountingBay(2), CountingBay(3), CountingBay(4)};
    CountingBay first(5, 50), second(6, 50), refusing(7);
    std::vector<CountingBay*> bays = {&first, &second, &refusing};
    for (CountingBay& bay : slow)
        bays.push_back(&bay);
    for (CountingBay* bay : bays)
        bringUp(*bay);
    // The worker is stopped at the first of the unusable writes and is let go only when the queue
    // to the host is full.
    refusing.holdLogOf(CountingBay::WorkerBegins);
    constexpr int Unusable = 3;
    for (int i = 0; i < Unusable; ++i)
        refusing.line->write(rig::Switch, TagValue::ofBlock("no position"));
    ASSERT_SOON(refusing.writesTaken == Unusable && refusing.logging.holdsSomebody());

    // The host holds up as many threads as deliver at once.
    for (CountingBay& bay : slow) {
        bay.delivery.close();
        bay.count();
        ASSERT_SOON(bay.delivery.holdsSomebody());
    }
    // Start-up has queued values too, so the count is taken relative to this. The two lines then
    // add 50 times 50 values each, 5000 together, which is more than 2048.
    const int queued = first.valuesQueued + second.valuesQueued;
    first.count(50);
    second.count(50);
    ASSERT_SOON(first.valuesQueued + second.valuesQueued > queued + QueuedForHost);
    refusing.logging.open();
    // The refusals take the same way to the host as the values, so none may arrive while the queue
    // is full and all deliverers are held. All three have to come once the gates are open.
    EXPECT_FALSE(host::waitUntil([&] { return refusing.refused > 0; }, std::chrono::milliseconds(30)));

    for (CountingBay& bay : slow)
        bay.delivery.open();
    for (CountingBay* bay : {&first, &second})
        expectEachValueOnceAndInOrder(*bay);
    for (CountingBay& bay : slow)
        expectEachValueOnceAndInOrder(bay);
    EXPECT_SOON(refusing.refused == Unusable);
}

TEST_F(ManyLines, AHostThatThrowsAtAValueLosesOnlyThatValue)
{
    CountingBay throwing(1), other(2);
    for (CountingBay* bay : {&throwing, &other})
        bringUp(*bay);
    throwing.hostThrows = 1;
    // More reports than a line may keep ahead of its turn, for every thread that delivers.
    constexpr int Reports = 300;
    throwing.count(Reports);
    other.count(Reports);
    // Only being up to date is asked of this line, because the lost value leaves a gap in its
    // sequence.
    EXPECT_SOON(throwing.isUpToDate());
    expectEachValueOnceAndInOrder(other);
    EXPECT_EQ(throwing.hostThrows, 0);
}

TEST_F(ManyLines, AServiceThatThrowsAtAValueCostsAtMostThatValueAndEveryLineStillFinishes)
{
    // Each entry arms one or two services to throw once. The pairs let the second throw while the
    // first failure is being dealt with.
    const std::pair<const char*, void (*)(CountingBay&)> failures[] = {
        {"WriteTagValue, then the Log of it", [](CountingBay& bay) { bay.hostThrows = bay.logThrows = 1; }},
        {"WriteTagValue, then FreeVariant", [](CountingBay& bay) { bay.hostThrows = bay.freeThrows = 1; }},
        {"FreeVariant", [](CountingBay& bay) { bay.freeThrows = 1; }},
        {"NewVariant, then the Log of it", [](CountingBay& bay) { bay.newThrows = bay.logThrows = 1; }},
    };
    for (const auto& [services, fail] : failures) {
        SCOPED_TRACE(services);
        CountingBay throwing(1), other(2);
        for (CountingBay* bay : {&throwing, &other})
            bringUp(*bay);
        fail(throwing);
        // Enough for the other line's thread to deliver values of the throwing one.
        constexpr int Reports = 300;
        throwing.count(Reports);
        other.count(Reports);
        EXPECT_SOON(throwing.isUpToDate());
        expectEachValueOnceAndInOrder(other);
        const CountingBay::Tally tally = throwing.tally();
        EXPECT_LE(tally.unsorted, 1); // Where a value was lost.
        EXPECT_EQ(tally.wrong + tally.repeated, 0);
        // Every armed failure has to be used up, or the round would pass without anything having
        // thrown.
        EXPECT_EQ(throwing.hostThrows + throwing.logThrows + throwing.newThrows + throwing.freeThrows, 0);
        EXPECT_GT(throwing.errorsLogged, 0);
        // Both lines must still be able to end, also the one whose value was being delivered when
        // the service threw.
        for (CountingBay* bay : {&throwing, &other}) {
            bay->line->requestFinish();
            EXPECT_SOON(bay->line->hasEnded());
        }
    }
}

TEST_F(ManyLines, WritesBeyondTheWorkersQueueWaitInTheHost)
{
    CountingBay first(1), second(2);
    bringUp(first);
    bringUp(second);
    first.holdLogOf(CountingBay::WorkerBegins);
    first.line->write(rig::Switch, TagValue::ofBlock("no position"));
    ASSERT_SOON(first.logging.holdsSomebody());
    constexpr int Writes = 300;
    // 300 writes for each line make 600, more than the 512 places, while the worker is held by the
    // first line's earlier write.
    for (int i = 0; i < Writes; ++i) {
        for (CountingBay* bay : {&first, &second})
            bay->line->write(rig::Switch, TagValue::ofBlock("no position"));
    }
    ASSERT_SOON(first.writesTaken + second.writesTaken > QueuedForWorker);
    second.count();
    expectEachValueOnceAndInOrder(second);
    first.logging.open();
    // The first line has one refusal more, for the write that held the worker. The exact numbers
    // show that no write was lost or answered twice.
    EXPECT_SOON(first.refused == Writes + 1 && second.refused == Writes);
}

TEST_F(ManyLines, OneThatTheHostKeepsWithAValueHoldsUpNoCommandOfAnother)
{
    CountingBay slow(1), other(2);
    bringUp(slow);
    bringUp(other);
    slow.delivery.close();
    slow.count();
    ASSERT_SOON(slow.delivery.holdsSomebody());
    other.count();
    other.line->write(rig::Switch, TagValue::ofByte(1));
    // The command has to reach the device while the gate is still closed. Its acknowledgement is
    // looked for only after the gate opens, since it goes through the delivery to the host.
    EXPECT_SOON(other.opers == 1);
    slow.delivery.open();
    EXPECT_SOON(other.accepted == 1);
    expectEachValueOnceAndInOrder(other);
}

TEST_F(ManyLines, OneThatTheHostKeepsWithAWriteHoldsUpNoOther)
{
    CountingBay slow(1), other(2);
    bringUp(slow);
    bringUp(other);
    // Holds the thread that hands this write over, in the Log call made for it. The test's own
    // thread goes on, so that thread must be another one.
    slow.holdLogOf("Получили значение");
    slow.line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_SOON(slow.logging.holdsSomebody());
    reportAndOperate(other);
    slow.logging.open();
    EXPECT_SOON(slow.accepted == 1);
}

TEST_F(ManyLines, OneWhoseChannelStallsHoldsUpNoOther)
{
    // Declared before the bays and so destroyed after them, as the slow one's channel refers to
    // it. It stays open until both lines are up.
    Gate channel;
    CountingBay slow(1), other(2);
    slow.channelTakes = [&] {
        channel.pass();
        return true;
    };
    bringUp(slow);
    bringUp(other);
    channel.close();
    slow.line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_SOON(channel.holdsSomebody());
    // A second command for the stalled line, so that the other line's command comes after one that
    // cannot proceed.
    slow.line->write(rig::Switch, TagValue::ofByte(1));
    reportAndOperate(other);
    channel.open();
    EXPECT_SOON(slow.accepted > 0);
}

} // namespace
