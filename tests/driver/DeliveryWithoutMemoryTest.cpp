#include "driver/CClient61850.h"
#include "driver/LineLifecycle.h"
#include "driver/UReadWriteKivThr.h"
#include "tests/driver/ScarceMemory.h"
#include "tools/host/Line.h"
#include "tools/host/Recorder.h"
#include "tools/host/ScratchDirectory.h"
#include "tools/rig/Description.h"

#include <gmock/gmock.h>

#include <future>
#include <numeric>

using namespace testing;

namespace {

constexpr const char* Counter = "Cnt";
constexpr size_t SmallAllocation = 256; ///< Enough for the host's value record, which comes from elsewhere.

/// Keeps the values in memory that it has from the start, so that the host allocates nothing of its own; and holds
/// up the first value after `hold` until it is let go.
class Tally : public host::Observer {
public:
    Tally() { m_values.reserve(4096); }

    bool onValue(const host::Tag&, const kivVariant& value) override
    {
        if (m_holding.exchange(false)) {
            m_held = true;
            m_released.wait();
        }
        const int64_t number = value.value.integer; // The record is packed.
        const std::lock_guard lock(m_mutex);
        m_values.push_back(number);
        return true;
    }

    void onLog(const host::Line&, int level, const char*, const char*) override { m_errors += level == KIV_LOG_ERROR; }

    void hold() { m_holding = true; }
    bool holdsSomebody() const { return m_held; }
    void release() { m_release.set_value(); }
    std::vector<int64_t> values() const
    {
        const std::lock_guard lock(m_mutex);
        return m_values;
    }
    int errors() const { return m_errors; }

private:
    mutable std::mutex m_mutex;
    std::vector<int64_t> m_values;
    std::atomic<int> m_errors{0};
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_held{false};
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
};

/// Two lines that deliver from the queue to the host, without running; the values are all of one tag of the first.
/// A third line, with no channel, runs only to finish.
class DeliveryWithoutMemory : public testing::Test {
protected:
    DeliveryWithoutMemory()
    {
        item.tag_id = Counter;
        item.hostTag = line.unit().findTag(Counter)->record();
        ending.requestFinish();
    }

    static host::LineConfig lineWithCounter()
    {
        host::LineConfig config = rig::bareLine();
        config.tags.push_back(host::signalTag(Counter, KIV_TYPE_INTEGER));
        return config;
    }

    static host::LineConfig lineWithoutChannel()
    {
        host::LineConfig config = lineWithCounter();
        config.number = 2;
        config.params.erase("driver");
        return config;
    }

    /// Gives the values that it queues, in their order.
    std::vector<int64_t> queue(int values, CClient61850& owner)
    {
        std::vector<int64_t> numbers;
        for (; values > 0; --values) {
            numbers.push_back(queued);
            kivMyTag record = item;
            record.owner = &owner;
            record.tag_type = KIV_TYPE_INTEGER;
            record.value.integer = queued++;
            EXPECT_GT(queues.QueueSendKiv.Put(record), 0);
        }
        return numbers;
    }
    void queue(int values) { queue(values, mine); }
    /// Values of the finishing line among those of another; gives the latter.
    std::vector<int64_t> queueAmongOthers()
    {
        std::vector<int64_t> others;
        for (int round = 0; round < 100; ++round) {
            queue(3, *finishing);
            const std::vector<int64_t> more = queue(2, another);
            others.insert(others.end(), more.begin(), more.end());
        }
        return others;
    }

    /// As the host's KivRun does, in want of memory.
    void finishWithoutMemory()
    {
        const ScarceMemory scarce(SmallAllocation);
        runLine(finishing.release());
    }

    std::vector<int64_t> allQueued() const
    {
        std::vector<int64_t> values(static_cast<size_t>(queued));
        std::iota(values.begin(), values.end(), 0);
        return values;
    }

    host::ScratchDirectory directory;
    host::Clock clock{host::Clock::Mode::Simulated};
    Tally heard;
    host::Line line{lineWithCounter(), clock, heard};
    CClient61850 mine{line.record(), host::services()};
    CClient61850 another{line.record(), host::services()};
    host::Line ending{lineWithoutChannel(), clock, heard};
    std::unique_ptr<CClient61850> finishing = std::make_unique<CClient61850>(ending.record(), host::services());
    ItemTag61850 item{1};
    /// Those that a running line takes.
    const std::shared_ptr<HostQueues> shared = HostQueues::shared();
    HostQueues& queues = *shared;
    int64_t queued = 0;
};

} // namespace

TEST_F(DeliveryWithoutMemory, TakesNothingFromTheQueueAndDeliversItAllLater)
{
    queue(600);
    {
        const ScarceMemory scarce(SmallAllocation);
        EXPECT_EQ(queues.Write2Server(mine.delivery()), 0);
    }
    EXPECT_EQ(queues.QueueSendKiv.Count(), 600);
    EXPECT_GT(heard.errors(), 0);

    EXPECT_EQ(queues.Write2Server(mine.delivery()), 600);
    EXPECT_EQ(heard.values(), allQueued());
    EXPECT_TRUE(mine.delivery().idle());
}

TEST_F(DeliveryWithoutMemory, ValuesThatCannotBeKeptForTheirTurnWaitForItAndComeInOrder)
{
    // Room for a whole batch, taken while there is memory.
    queue(600);
    ASSERT_EQ(queues.Write2Server(mine.delivery()), 600);

    heard.hold();
    queue(1);
    auto first = std::async(std::launch::async, [&] { return queues.Write2Server(another.delivery()); });
    ASSERT_TRUE(host::waitUntil([&] { return heard.holdsSomebody(); }));
    queue(300);
    auto later = std::async(std::launch::async, [&] {
        const ScarceMemory scarce(SmallAllocation);
        return queues.Write2Server(mine.delivery());
    });
    // It takes them all, and cannot keep them while the first is in its turn.
    ASSERT_TRUE(host::waitUntil([&] { return queues.QueueSendKiv.Count() == 0; }));
    later.wait_for(std::chrono::milliseconds(100));
    heard.release();

    EXPECT_EQ(first.get() + later.get(), 301);
    EXPECT_EQ(heard.values(), allQueued());
    EXPECT_TRUE(mine.delivery().idle());
}

TEST_F(DeliveryWithoutMemory, TellsOfItAtMostOnceASecond)
{
    queue(600);
    const auto errorsAfter = [&](uint64_t ms, int attempts) {
        clock.advance(ms);
        const ScarceMemory scarce(SmallAllocation);
        for (; attempts > 0; --attempts)
            queues.Write2Server(mine.delivery());
        return heard.errors();
    };
    EXPECT_EQ(errorsAfter(0, 3), 1);
    EXPECT_EQ(errorsAfter(999, 1), 1);
    EXPECT_EQ(errorsAfter(1, 1), 2);
}

TEST_F(DeliveryWithoutMemory, ALineThatFinishesLeavesNoneOfItsValuesQueuedAndTheOthersComeInOrder)
{
    const std::vector<int64_t> others = queueAmongOthers();
    finishWithoutMemory();
    EXPECT_EQ(queues.QueueSendKiv.Count(), 200);

    EXPECT_EQ(queues.Write2Server(another.delivery()), 200);
    EXPECT_EQ(heard.values(), others);
}

TEST_F(DeliveryWithoutMemory, ALineThatFinishesWaitsOnlyForTheValuesThatAnotherThreadHasTaken)
{
    heard.hold();
    std::vector<int64_t> expected = queue(1, *finishing);
    auto first = std::async(std::launch::async, [&] { return queues.Write2Server(another.delivery()); });
    ASSERT_TRUE(host::waitUntil([&] { return heard.holdsSomebody(); }));
    const std::vector<int64_t> others = queueAmongOthers();
    expected.insert(expected.end(), others.begin(), others.end());
    auto finished = std::async(std::launch::async, [&] { finishWithoutMemory(); });
    // Its own that are still queued go; the one in the host's hands is waited for.
    EXPECT_TRUE(host::waitUntil([&] { return queues.QueueSendKiv.Count() == 200; }));
    EXPECT_EQ(finished.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    heard.release();

    finished.get();
    EXPECT_EQ(first.get(), 201);
    EXPECT_EQ(heard.values(), expected);
}
