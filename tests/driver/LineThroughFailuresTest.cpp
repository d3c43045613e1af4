// A line whose host throws, or whose memory runs out for a while, keeps serving until the host finishes it.

#include "driver/CClient61850.h"
#include "driver/LineLifecycle.h"
#include "tests/driver/ScarceMemory.h"
#include "tools/host/Line.h"
#include "tools/host/Recorder.h"
#include "tools/host/ScratchDirectory.h"
#include "tools/host/TcpChannel.h"
#include "tools/ied/ExampleBay.h"
#include "tools/ied/Server.h"
#include "tools/rig/Description.h"

#include <gmock/gmock.h>

#include <future>
#include <limits>
#include <stdexcept>
#include <thread>

using host::TagValue;
using namespace testing;

namespace {

constexpr int ReconnectionMs = 1000;
constexpr int NeverMs = 3'600'000;
constexpr size_t Unlimited = std::numeric_limits<size_t>::max();
constexpr const char* Indication = "GGIO1$ST$Ind1$stVal";

void* initLinkedLine(kivLine* line, kivSrvInterface* services)
{
    return initLine(line, services, [](kivLine* record, kivSrvInterface* table) -> std::unique_ptr<CKivProtocol> {
        return std::make_unique<CClient61850>(record, table);
    });
}

/// A channel whose read throws a text once it is told to, as a host's service may.
class ThrowingChannel : public host::TcpChannel {
public:
    int read(void* buffer, int length, uint32_t ms) override
    {
        if (throws.exchange(false))
            throw std::string("the host's channel failed");
        return TcpChannel::read(buffer, length, ms);
    }

    std::atomic<bool> throws{false};
};

/// The example bay's line, run by the driver that is linked into this program, on a thread whose memory the test
/// can cut and whose log calls it can make throw.
class LineThroughFailures : public Test {
protected:
    LineThroughFailures()
    {
        host::LineConfig config = rig::bareLine();
        config.tags = rig::bayTags();
        config.debugLevel = KIV_LOG_TRACE;
        config.unit.description = rig::bayDescription().xml();
        config.params.set("port", int{server.port()});
        config.params.set("t0", ReconnectionMs);
        for (const char* timer : {"t1", "t2", "t3"})
            config.params.set(timer, NeverMs);
        line.emplace(config, clock, heard, host::always(channel));
        host.setLogHook([this](std::string_view text) { onLog(text); });
    }

    ~LineThroughFailures() override
    {
        memory = Unlimited;
        workerMemory = Unlimited;
        host.setLogHook({});
        if (running.valid()) {
            line->requestFinish();
            running.wait();
        }
    }

    void start()
    {
        ASSERT_TRUE(line->init(host::Library(initLinkedLine, runLine)));
        running = std::async(std::launch::async, [this] {
            lineThread = std::this_thread::get_id();
            const ScarceMemory scarce(memory);
            line->run();
        });
    }

    /// The value of the indication after the device has changed it; reconnects the line where it is down.
    bool indicationComesAs(bool on)
    {
        device.change(Indication, on);
        return host::waitUntil([&] {
            if (line->isIdle() && !line->isActive())
                clock.advance(ReconnectionMs);
            const std::vector<TagValue> values = heard.values(rig::Indication);
            return line->isActive() && !values.empty() && values.back() == TagValue::ofByte(on);
        });
    }

    bool hasEnded() { return running.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }

    void onLog(std::string_view text)
    {
        const bool onLine = std::this_thread::get_id() == lineThread;
        if (onLine && throwAtLine.load() && text.rfind(throwAtLine.load(), 0) == 0) {
            throwAtLine = nullptr;
            throw std::runtime_error("the host cannot log");
        }
        if (!onLine && cutWorkerAt.load() && text == cutWorkerAt.load()) {
            cutWorkerAt = nullptr;
            // The worker outlives the test, and its memory stays cut as long as the limit says.
            thread_local std::optional<ScarceMemory> cut;
            if (!cut)
                cut.emplace(workerMemory);
        }
    }

    /// The worker thread's, once cut; only long texts find no memory.
    static inline std::atomic<size_t> workerMemory{Unlimited};

    host::ScratchDirectory directory;
    sim::Device device = sim::exampleBay();
    sim::Server server{device};
    host::Clock clock{host::Clock::Mode::Test};
    host::Recorder heard;
    host::Recorder& host = heard;
    const std::shared_ptr<ThrowingChannel> channel = std::make_shared<ThrowingChannel>();
    std::optional<host::Line> line;
    std::future<void> running;
    std::atomic<std::thread::id> lineThread{};
    std::atomic<size_t> memory{Unlimited};
    std::atomic<const char*> throwAtLine{nullptr};
    std::atomic<const char*> cutWorkerAt{nullptr};
};

} // namespace

TEST_F(LineThroughFailures, AHostLogThatThrowsOnTheLineThreadCostsTheLineNothing)
{
    start();
    ASSERT_TRUE(indicationComesAs(false));
    throwAtLine = "Before QueueSendKiv.Put";
    device.change(Indication, true);
    ASSERT_TRUE(host::waitUntil([&] { return throwAtLine.load() == nullptr; }));
    EXPECT_TRUE(indicationComesAs(false));
    EXPECT_FALSE(hasEnded());
}

TEST_F(LineThroughFailures, AHostServiceThatThrowsATextOnTheLineThreadCostsTheConnectionAtWorst)
{
    start();
    ASSERT_TRUE(indicationComesAs(false));
    channel->throws = true;
    device.change(Indication, true);
    ASSERT_TRUE(host::waitUntil([&] { return !channel->throws; }));
    EXPECT_TRUE(indicationComesAs(false));
    EXPECT_FALSE(hasEnded());
    EXPECT_TRUE(heard.logged("the host's channel failed"));
}

TEST_F(LineThroughFailures, ALineWhoseMemoryRunsOutForAWhileWhileTheDeviceReportsComesBack)
{
    start();
    ASSERT_TRUE(indicationComesAs(false));
    // The host's log, which allocates too, fails with the line.
    memory = 0;
    for (int change = 0; change < 30; ++change) {
        device.change(Indication, change % 2 == 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    memory = Unlimited;
    EXPECT_FALSE(hasEnded());
    EXPECT_TRUE(indicationComesAs(false));
    EXPECT_TRUE(indicationComesAs(true));
    EXPECT_FALSE(hasEnded());
    EXPECT_TRUE(heard.logged("dropped its connection, if it had one, and it connects again after t0"));
}

TEST_F(LineThroughFailures, AWriteOnWhichTheWorkerFailsIsAnsweredNegatively)
{
    start();
    ASSERT_TRUE(indicationComesAs(false));
    constexpr size_t ShortTexts = 64;
    workerMemory = ShortTexts;
    cutWorkerAt = "Attemp Parse QueueRecvKiv";
    line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_TRUE(host::waitUntil([&] { return !heard.values(rig::Switch).empty(); }));
    EXPECT_THAT(heard.values(rig::Switch), ElementsAre(TagValue::ofByte(1).withCause(KIV_CAUSE_NEGATIVE_ACK)));
    EXPECT_EQ(cutWorkerAt.load(), nullptr);

    // The object is free for the next write.
    workerMemory = Unlimited;
    line->write(rig::Switch, TagValue::ofByte(1));
    EXPECT_TRUE(host::waitUntil([&] { return heard.values(rig::Switch).size() == 2; }));
    EXPECT_EQ(heard.values(rig::Switch).back(), TagValue::ofByte(1).withCause(KIV_CAUSE_POSITIVE_ACK));
}
