/*
 * Runs one line between a recording host and a simulated device, and tells from logs and counters
 * how far it has come. init() builds a new line each time but keeps the server, the clock and the
 * host's record, so counts taken from the host's log go on across restarts. runUntilActive()
 * therefore remembers how many connection procedures it has seen and waits for one more. The waits
 * look again and again at state that other threads change, and most throw when it does not come.
 */
#include "tests/line/LineFixture.h"

#include <thread>

LineUnderTest::LineUnderTest()
{
    config.tags = rig::bayTags();
    config.debugLevel = KIV_LOG_TRACE;
    config.params.set("t0", ReconnectionMs);
    for (const char* timer : {"t1", "t2", "t3"})
        config.params.set(timer, NeverMs);
}

bool LineUnderTest::init()
{
    // The old line is gone before its successor is built. The server is made at the first init
    // only, so the port stays the same over restarts.
    line.reset();
    if (!server)
        server.emplace(device);
    // Port and description are filled into a copy, so config stays as the test left it. A
    // description that the test has set, even a broken one, goes through unchanged.
    host::LineConfig complete = config;
    complete.params.set("port", int{server->port()});
    if (complete.unit.description.empty())
        complete.unit.description = description.xml();
    line.emplace(complete, clock, host, channels);
    return line->init(host::Library(LIBRARY_FILE));
}

void LineUnderTest::start()
{
    if (!init())
        throw std::runtime_error("The line did not start up: " + testing::PrintToString(host.logTexts()));
    line->start();
}

void LineUnderTest::runUntilActive()
{
    // A line may reconnect by itself while this waits for it to be idle, so isDown() is asked
    // again before the clock moves. The clock then advances by t0, which lets the line try again.
    if (!line || line->hasEnded())
        start();
    else if (isDown() && host::waitUntil([&] { return line->isIdle(); }) && isDown())
        clock.advance(config.params.get<int32_t>("t0").value_or(ReconnectionMs));
    // After the first procedure the count is 1 and has to exceed 0, after a reconnection 2 has to
    // exceed 1. A call with no new procedure to come runs into the throw.
    if (!host::waitUntil([&] { return timesLoggedBy("EndBigConnect") > m_proceduresSeen; }))
        throw std::runtime_error("The connection procedure did not end:\n" + iedLog());
    m_proceduresSeen = timesLoggedBy("EndBigConnect");
    settle();
}

bool LineUnderTest::isDown() const
{
    // The last matching entry decides. Without one the line does not count as down, as before its
    // first connection.
    bool down = false;
    for (const host::Recorder::LogLine& entry : host.log()) {
        if (entry.text == "After OnFatalErr" || entry.text == "Соединение не установлено")
            down = true;
        else if (entry.text == "KivDriverOpen 1")
            down = false;
    }
    return down;
}

void LineUnderTest::waitUntilDown()
{
    if (!host::waitUntil([&] { return isDown() && line->isIdle(); }))
        throw std::runtime_error("The line kept its connection:\n" + iedLog());
}

void LineUnderTest::reconnect()
{
    device.dropConnection();
    waitUntilDown();
    runUntilActive();
}

void LineUnderTest::settle()
{
    // Ten quiet looks in a row, each after 2 ms, make at least 20 ms of rest. One busy look starts
    // the count again.
    constexpr int QuietLooks = 10;
    int quiet = 0;
    size_t seen = 0;
    const auto isQuiet = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const sim::Counters counters = device.counters();
        const size_t activity = counters.packets + host.valueCount();
        const bool writing = timesLoggedBy("CClient61850::ProcessingRouter") > 0 && !workerIsDone();
        const bool deviceDone = counters.pendingOutput == 0; // Its packets are counted before they leave.
        // The exchange stands first so that seen is updated at every look. Behind another
        // condition it could be skipped, and the next look would compare with an old number.
        const bool still = std::exchange(seen, activity) == activity && deviceDone && line->isIdle() && !writing;
        quiet = still ? quiet + 1 : 0;
        return quiet >= QuietLooks || line->hasEnded();
    };
    EXPECT_TRUE(host::waitUntil(isQuiet)) << "The line does not come to rest";
}

bool LineUnderTest::workerIsDone() const
{
    const std::string log = iedLog();
    const auto count = [&](const std::string& text) {
        int found = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    // Two entries of the second text and one of the first mean that a write is still in work.
    return count("AFTER SetValue") >= count("в QueueRecvKiv");
}

// If the values do not come, the test is marked as failed but goes on, and the caller gets fewer
// than count.
std::vector<host::TagValue> LineUnderTest::awaitValues(const std::string& tagId, size_t count)
{
    EXPECT_SOON(host.values(tagId).size() >= count) << " for " << tagId;
    return host.values(tagId);
}

int LineUnderTest::timesLoggedBy(const std::string& function) const
{
    const auto log = host.log();
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const auto& entry) { return entry.function == function; }));
}

std::string LineUnderTest::iedLog() const
{
    // The number follows the name directly: IED1 with line number 1 gives logs/IED11.log.
    return directory.read("logs/" + description.iedName + std::to_string(config.number) + ".log");
}
