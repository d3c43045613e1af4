#pragma once

#include "bench/Meters.h"
#include "tools/host/Observer.h"
#include "tools/host/Unit.h"

#include <atomic>
#include <cstring>

namespace bench {

/// A count of values, and a sum that tells whether each was the right one for its tag.
struct Tally {
    uint64_t values = 0;
    uint64_t checksum = 0;

    static uint64_t term(uint32_t tagNumber, double value) { return tagNumber * static_cast<uint64_t>(value); }
    void add(const Tally& other, uint64_t times = 1)
    {
        values += other.values * times;
        checksum += other.checksum * times;
    }
};

/// Counts what one line logs and delivers, and notes when its connection procedure ends.
class CountingHost : public host::Observer {
public:
    Tally tally() const { return {m_values, m_checksum}; }
    uint64_t logLines() const { return m_logLines; }
    bool isRunning() const { return m_timeAtRun > 0; }
    /// The processor time of the line's thread when the IED began to run.
    double timeAtRun() const { return m_timeAtRun; }

    bool onValue(const host::Tag& tag, const kivVariant& value) override
    {
        if (value.TYPE == KIV_TYPE_DOUBLE)
            m_checksum += Tally::term(tag.number(), value.value.real);
        ++m_values;
        return true;
    }

    void onLog(const host::Line&, int, const char* function, const char*) override
    {
        ++m_logLines;
        if (!isRunning() && std::strcmp(function, "EndBigConnect") == 0)
            m_timeAtRun = ownThreadTime();
    }

private:
    std::atomic<uint64_t> m_values{0};
    std::atomic<uint64_t> m_checksum{0};
    std::atomic<uint64_t> m_logLines{0};
    std::atomic<double> m_timeAtRun{0};
};

} // namespace bench
