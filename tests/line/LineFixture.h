#pragma once

#include "tools/host/Line.h"
#include "tools/host/Recorder.h"
#include "tools/host/ScratchDirectory.h"
#include "tools/ied/ExampleBay.h"
#include "tools/ied/Server.h"
#include "tools/rig/Description.h"

#include <gmock/gmock.h>

/// One line of the built library, with the host above it and a simulated device below, over loopback TCP.
/// It is set up for the example bay; a test changes device, description and config before it starts the line.
class LineUnderTest {
public:
    LineUnderTest();

    /// KivInit, as after a restart of the host if a line was running; false when the start-up fails.
    bool init();
    /// KivInit, then KivRun on a thread of its own.
    void start();
    /// Starts the line if need be, and waits for the end of the next connection procedure.
    void runUntilActive();
    /// Waits until the line has noticed that its connection is gone. Its clock has to advance for it to come back.
    void waitUntilDown();
    /// Drops the connection, and waits until the line is through its procedure again.
    void reconnect();
    /// Returns when the line has taken all that the host and the device have sent so far, and its answers are out.
    void settle();
    /// The values of a tag, once there are that many.
    std::vector<host::TagValue> awaitValues(const std::string& tagId, size_t count);
    /// How often the host's log has had a line from that function.
    int timesLoggedBy(const std::string& function) const;
    std::string iedLog() const;

    /// Longer than any test, so that timers fire only when a test advances the clock to them.
    static constexpr int NeverMs = 3'600'000;
    static constexpr int ReconnectionMs = 60'000;

    host::ScratchDirectory directory;
    sim::Device device = sim::exampleBay();
    rig::Description description = rig::bayDescription();
    host::LineConfig config = rig::bareLine();
    host::ChannelFactory channels = host::realChannel;
    host::Clock clock{host::Clock::Mode::Test};
    host::Recorder host;
    std::optional<sim::Server> server; ///< From the first init on.
    std::optional<host::Line> line;

private:
    bool isDown() const;
    bool workerIsDone() const;

    int m_proceduresSeen = 0;
};

class LineTest : public testing::Test, public LineUnderTest {};

/// Waits for something that another thread brings about, and fails the test if it does not come.
#define EXPECT_SOON(condition)                                                                                         \
    EXPECT_TRUE(::host::waitUntil([&] { return static_cast<bool>(condition); })) << #condition
#define ASSERT_SOON(condition)                                                                                         \
    ASSERT_TRUE(::host::waitUntil([&] { return static_cast<bool>(condition); })) << #condition
