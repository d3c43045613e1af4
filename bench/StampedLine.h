#pragma once

#include "bench/Delays.h"
#include "bench/SendLog.h"
#include "tools/host/Line.h"

#include <memory>

namespace bench {

/// Takes the delay of each stamped value from the device's send to its arrival here.
class StampedHost : public host::Observer {
public:
    explicit StampedHost(const SendLog::Line& sent);

    /// The connection procedure has ended, and the interrogation has brought every tag.
    bool isRunning() const;
    const Delays& delays() const { return m_delays; }
    /// Stamped values.
    uint64_t values() const { return m_values; }
    /// Throws when a value arrived that was not sent, or out of its tag's order, twice or after one that is missing, or
    /// when all have and one went to another tag.
    void verify(uint32_t tags) const;

    bool onValue(const host::Tag& tag, const kivVariant& value) override;
    void onLog(const host::Line&, int, const char* function, const char*) override;

private:
    const SendLog::Line& m_sent;
    Delays m_delays;
    std::atomic<uint64_t> m_values{0};
    std::atomic<uint64_t> m_unstamped{0};
    std::atomic<uint64_t> m_astray{0};
    std::atomic<uint64_t> m_tagSum{0};
    std::atomic<bool> m_connected{false};
    /// By tag number: the report whose value the tag is to get next.
    std::unique_ptr<std::atomic<uint32_t>[]> m_nextReport;
};

/// A line of the built library to a device in another process, in real time.
class StampedLine {
public:
    StampedLine(uint32_t number, const SendLog::Line& sent);

    host::Line& line() { return m_line; }
    const StampedHost& host() const { return m_host; }
    /// The values that were sent and have not arrived so far.
    uint64_t outstanding() const;

private:
    const SendLog::Line& m_sent;
    host::Clock m_clock;
    StampedHost m_host;
    host::Line m_line;
};

} // namespace bench
