/*
 * Checks the bounded queue, the recursive lock and the event flags, first alone and then as a
 * producer and a consumer use them together. Records travel through the queue while the event
 * merely tells that something arrived, so a consumer has to drain the queue after each wake.
 */
#include "core/EventQ.h"
#include "core/UShQueueN.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Events : testing::Test {
    bool signal(int index = 0) { return signalEvent(condition, mutex, flags, index); }
    bool wait(unsigned long ms) { return waitForEvent(condition, mutex, flags, 0, ms); }

    QWaitCondition condition;
    QMutex mutex;
    EventQ flags;
};

} // namespace

TEST(Queue, RefusesTheNewestWhenFullAndKeepsOrderAcrossTheWrap)
{
    wylShQueue<std::unique_ptr<int>> queue(4);
    std::unique_ptr<int> record;
    // The count is one less than the room: 3 for four empty places, -1 when four records are held.
    EXPECT_EQ(queue.FreeCount(), 3);
    for (int i = 1; i <= 6; ++i) {
        // From the fifth record on, one is taken out first. So 1 and 2 leave, 3 to 6 remain, and
        // the storage has wrapped.
        if (i > 4)
            queue.Get(record);
        EXPECT_EQ(queue.Put(std::make_unique<int>(i)), std::min(i, 4));
    }
    EXPECT_EQ(queue.FreeCount(), -1);
    // A refused Put must not consume its argument; the record taken last is still the caller's.
    EXPECT_EQ(queue.Put(std::move(record)), -1);
    ASSERT_TRUE(record);

    EXPECT_EQ(queue.RemoveIf([](const auto& held) { return *held == 4; }), 1);
    for (const int expected : {3, 5, 6}) {
        queue.Get(record);
        EXPECT_EQ(*record, expected);
    }
    // A Get from an empty queue leaves the target as it was, here with the 6.
    EXPECT_EQ(queue.Get(record), -1);
    EXPECT_EQ(*record, 6);
}

TEST(Queue, TakesABatchAsFarAsItHasRoomAndGivesItBackInOrderAcrossTheWrap)
{
    wylShQueue<std::unique_ptr<int>> queue(4);
    std::vector<std::unique_ptr<int>> batch;
    for (int i = 1; i <= 6; ++i)
        batch.push_back(std::make_unique<int>(i));
    std::unique_ptr<int> first;
    // One record in and out moves the start, so that the batch of four has to wrap.
    queue.Put(std::make_unique<int>(0));
    queue.Get(first);

    EXPECT_EQ(queue.PutMany(batch.begin(), batch.end()), 4);
    EXPECT_FALSE(batch[3]);
    EXPECT_EQ(*batch[4], 5) << "what found no room stays with the caller";
    std::vector<std::unique_ptr<int>> taken;
    EXPECT_EQ(queue.GetMany(taken, 3), 3);
    // The result counts what was taken in, not what is held: 5 and 6 join the 4 that is still
    // waiting.
    EXPECT_EQ(queue.PutMany(batch.begin() + 4, batch.end()), 2);
    EXPECT_EQ(queue.GetMany(taken, 10), 3);
    EXPECT_EQ(queue.Count(), 0);

    ASSERT_EQ(taken.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(*taken[i], i + 1);
}

TEST(Lock, IsRecursiveAndKeepsOtherThreadsOut)
{
    const QOptex lock;
    const QOptex::Guard guard(lock);
    ASSERT_EQ(lock.TryEnter(), 0);
    // This undoes the second entry alone. The guard still holds the lock when the other thread
    // tries it.
    lock.Leave();
    std::thread([&] { EXPECT_EQ(lock.TryEnter(), -1); }).join();
}

TEST_F(Events, SignalsBeforeAWaitCountAsOne)
{
    signal();
    signal();
    EXPECT_TRUE(wait(10000));
    EXPECT_FALSE(wait(1));
}

TEST_F(Events, AnIndexOutOfRangeIsRefused)
{
    EXPECT_FALSE(signal(1));
    EXPECT_EQ(flags.Create(3), -1);
    // Afterwards index 1, refused above, can be signalled.
    EXPECT_EQ(flags.Create(1), 0);
    EXPECT_EQ(flags.SetEvent(-1, mutex), -1);
    EXPECT_EQ(flags.GetEvent(-1), -1);
    EXPECT_EQ(flags.ResetEvent(-1), -1);
    EXPECT_TRUE(signal(1));
    EXPECT_EQ(flags.GetEvent(1), 2);
}

TEST_F(Events, AWorkerReceivesEveryRecordInOrder)
{
    constexpr int total = 20000;
    // There is room for the whole run, so no Put is refused and a shortfall points to the wakes.
    wylShQueue<int> queue(total);
    std::thread producer([&] {
        for (int i = 0; i < total; ++i) {
            queue.Put(i);
            signal();
        }
    });
    int received = 0;
    // As long as a single wait: one lost wake at the end uses up the whole deadline.
    const QDeadlineTimer deadline(10000);
    while (received < total && !deadline.hasExpired()) {
        wait(10000);
        // Several signals may merge into one wake, hence the inner loop until the queue is empty.
        // The running count is also the next value expected.
        for (int record = 0; queue.Get(record) >= 0; ++received)
            EXPECT_EQ(record, received);
    }
    producer.join();
    EXPECT_FALSE(deadline.hasExpired()) << "a wake was lost";
    EXPECT_EQ(received, total);
}
