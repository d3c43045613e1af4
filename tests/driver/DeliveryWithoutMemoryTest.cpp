#include "driver/CClient61850.h"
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
class DeliveryWithoutMemory : public testing::Test {
protected:
    DeliveryWithoutMemory()
    {
        item.tag_id = Counter;
        item.hostTag = line.unit().findTag(Counter)->record();
    }

    static host::LineConfig lineWithCounter()
    {
        host::LineConfig config = rig::bareLine();
        config.tags.push_back(host::signalTag(Counter, KIV_TYPE_INTEGER));
        return config;
    }

    void queue(int values)
    {
        for (; values > 0; --values) {
            kivMyTag record = item;
            record.owner = &mine;
            record.tag_type = KIV_TYPE_INTEGER;
            record.value.integer = queued++;
            ASSERT_GT(queues.QueueSendKiv.Put(record), 0);
        }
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
    ItemTag61850 item{1};
    HostQueues queues;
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
