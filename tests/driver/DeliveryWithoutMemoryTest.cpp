#include "driver/CClient61850.h"
#include "driver/LineLifecycle.h"
#include "driver/UReadWriteKivThr.h"
#include "tests/driver/ScarceMemory.h"
#include "tools/host/Line.h"
#include "tools/host/Recorder.h"
#include "tools/host/ScratchDirectory.h"
#include "tools/rig/Description.h"

#include <gmock/gmock.h>

#include <cstring>
#include <future>
#include <limits>
#include <numeric>

using namespace testing;

namespace {

constexpr const char* Counter = "Cnt";
constexpr size_t SmallAllocation = 256; ///< Enough for the host's value record, which comes from elsewhere.
/// Enough for a line's own work, not for a batch of values taken from a full queue.
constexpr size_t BatchAllocation = 4096;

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

    void onLog(const host::Line&, int level, const char*, const char* text) override
    {
        m_errors += level == KIV_LOG_ERROR;
        m_drops += level == KIV_LOG_ERROR && std::strstr(text, "dropped");
    }

    void hold() { m_holding = true; }
    bool holdsSomebody() const { return m_held; }
    void release() { m_release.set_value(); }
    std::vector<int64_t> values() const
    {
        const std::lock_guard lock(m_mutex);
        return m_values;
    }
    int errors() const { return m_errors; }
    /// Errors that tell of values dropped for want of room.
    int drops() const { return m_drops; }

private:
    mutable std::mutex m_mutex;
    std::vector<int64_t> m_values;
    std::atomic<int> m_errors{0};
    std::atomic<int> m_drops{0};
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

/// A line with a command that runs, without a device, on a thread of its own whose memory is too short for a batch of
/// deliveries; a write that the host routes to the command is refused, and the refusal looks for room in the queue.
class FinishingWithoutMemory : public DeliveryWithoutMemory {
protected:
    FinishingWithoutMemory()
    {
        bay.write(rig::Switch, host::TagValue::ofByte(1));
        const auto makeClient = [](kivLine* record, kivSrvInterface* services) -> std::unique_ptr<CKivProtocol> {
            return std::make_unique<CClient61850>(record, services);
        };
        handle = initLine(bay.record(), host::services(), makeClient);
    }
    /// Ends a line that the test has not run.
    ~FinishingWithoutMemory() override
    {
        bay.requestFinish();
        runLine(handle);
    }

    static host::LineConfig bayWithoutChannel()
    {
        host::LineConfig config = rig::bareLine(3);
        config.params.erase("driver");
        config.unit.description = rig::bayDescription().xml();
        config.tags = rig::bayTags();
        return config;
    }

    CClient61850& running() const { return *static_cast<CClient61850*>(static_cast<CKivProtocol*>(handle)); }

    /// Runs the line in want of memory until the host has finished it, and gives whether KivRun returned in time.
    /// A line that does not is given memory again, so that it ends all the same.
    bool endsWhenFinishedWithoutMemory()
    {
        auto run = std::async(std::launch::async, [this] {
            const ScarceMemory scarce(memoryOfLine);
            runLine(std::exchange(handle, nullptr));
        });
        // The refusal waits for room once the write has been taken and the delivery has found no memory.
        EXPECT_TRUE(host::waitUntil([&] { return kivRoutedCount(bay.record()).load() == 0 && heard.errors() > 0; }));
        bay.requestFinish();
        const bool inTime = run.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        memoryOfLine = std::numeric_limits<size_t>::max();
        run.get();
        return inTime;
    }

    host::Line bay{bayWithoutChannel(), clock, heard};
    void* handle = nullptr;
    std::atomic<size_t> memoryOfLine{BatchAllocation};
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

TEST_F(DeliveryWithoutMemory, AFinishingLineWaitsForRoomAgainOnceMemoryIsBack)
{
    queue(600);
    {
        const ScarceMemory scarce(SmallAllocation);
        queues.Write2Server(mine.delivery());
    }
    // Another line's thread delivers them, where memory is no longer short.
    EXPECT_EQ(queues.Write2Server(another.delivery()), 600);
    line.requestFinish();
    EXPECT_FALSE(mine.delivery().cannotWait());
    bool stillShort = false;
    queue(600);
    {
        const ScarceMemory scarce(SmallAllocation);
        queues.Write2Server(mine.delivery());
        stillShort = mine.delivery().cannotWait();
    }
    EXPECT_TRUE(stillShort);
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

TEST_F(DeliveryWithoutMemory, TellsOfValuesThatAFinishingLineDropsAtMostOnceASecond)
{
    queue(HostQueues::SendSlots);
    line.requestFinish();
    kivMyTag acknowledgement = item;
    acknowledgement.owner = &mine;
    const auto toldAfter = [&](uint64_t ms, int puts) {
        clock.advance(ms);
        const ScarceMemory scarce(SmallAllocation);
        for (; puts > 0; --puts)
            queues.putForHost(acknowledgement, mine.delivery());
        return heard.drops();
    };
    EXPECT_EQ(toldAfter(0, 3), 1);
    EXPECT_EQ(toldAfter(999, 1), 1);
    EXPECT_EQ(toldAfter(1, 1), 2);
    EXPECT_EQ(queues.QueueSendKiv.Count(), HostQueues::SendSlots);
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

TEST_F(FinishingWithoutMemory, ALineWhoseOwnValuesFillTheQueueEndsAndLeavesNoneOfThem)
{
    ASSERT_NE(handle, nullptr);
    queue(HostQueues::SendSlots, running());
    EXPECT_TRUE(endsWhenFinishedWithoutMemory());
    EXPECT_EQ(heard.drops(), 1); // The acknowledgement of the refused write.
    EXPECT_EQ(queues.QueueSendKiv.Count(), 0);
    EXPECT_THAT(heard.values(), IsEmpty());
}

TEST_F(FinishingWithoutMemory, ALineThatFindsTheQueueFullOfAnothersEndsAndTheOthersComeInOrder)
{
    ASSERT_NE(handle, nullptr);
    const std::vector<int64_t> others = queue(HostQueues::SendSlots, another);
    EXPECT_TRUE(endsWhenFinishedWithoutMemory());
    EXPECT_EQ(heard.drops(), 1);
    ASSERT_EQ(queues.QueueSendKiv.Count(), HostQueues::SendSlots);

    EXPECT_EQ(queues.Write2Server(another.delivery()), HostQueues::SendSlots);
    EXPECT_EQ(heard.values(), others);
}
