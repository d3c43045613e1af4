#pragma once

#include "bench/CountingHost.h"
#include "tools/host/Line.h"
#include "tools/ied/Server.h"

namespace bench {

/// The library that the benchmark measures, loaded once.
const host::Library& builtLibrary();

/// A line of the built library, in real time, between a counting host and a device on the loopback address.
class LiveLine {
public:
    /// Sets up the host's side only. The device outlives the line.
    LiveLine(sim::Device& device, host::LineConfig config);
    ~LiveLine();

    /// KivInit and KivRun, on a thread that does nothing else.
    void start();
    /// Waits for the end of the connection procedure, and for that many values.
    void awaitRunning(uint64_t values);
    void requestFinish() { m_line.requestFinish(); }

    double processorTime() { return threadTime(m_thread); }
    const CountingHost& host() const { return m_host; }
    host::Line& line() { return m_line; }

private:
    sim::Server m_server;
    host::Clock m_clock;
    CountingHost m_host;
    host::Line m_line;
    std::atomic<bool> m_refused{false};
    std::thread m_thread;
};

} // namespace bench
