#pragma once

#include <atomic>
#include <cstdint>

/// Extends the host's 32-bit millisecond counter to seconds that go on past its wrap. Several threads may read it;
/// a reading older than the newest one taken never moves it back.
class SteadyTicks {
public:
    double seconds(uint32_t ticks) { return static_cast<double>(extend(ticks)) / MsPerSecond; }

    /// The first reading, plus the milliseconds since it.
    uint64_t extend(uint32_t ticks)
    {
        uint64_t seen = m_latest.load(std::memory_order_relaxed);
        for (;;) {
            if (seen == Unread) {
                if (m_latest.compare_exchange_weak(seen, ticks, std::memory_order_relaxed))
                    return ticks;
                continue;
            }
            const uint32_t step = ticks - static_cast<uint32_t>(seen);
            // A step of more than half the counter is a reading that another thread overtook.
            if (step > HalfRange)
                return seen;
            if (m_latest.compare_exchange_weak(seen, seen + step, std::memory_order_relaxed))
                return seen + step;
        }
    }

private:
    static constexpr double MsPerSecond = 1000.0;
    static constexpr uint32_t HalfRange = UINT32_MAX / 2;
    static constexpr uint64_t Unread = UINT64_MAX;
    std::atomic<uint64_t> m_latest{Unread};
};
