#pragma once

#include "tools/host/Clock.h"

#include <array>
#include <optional>

namespace host {

/// The one-shot timers of a line.
class Timers {
public:
    explicit Timers(const Clock& clock) : m_clock(clock) {}

    /// 0 ms stops the timer.
    void set(int id, uint32_t ms);
    /// Bit i stands for timer i.
    uint32_t running() const;
    /// KIV_NO_TIMER_DELAY when none runs.
    uint32_t nextDelay() const;
    /// What is left of one timer, if it runs.
    std::optional<uint32_t> delayOf(int id) const;
    /// Stops the timer that has been due longest and gives its id; -1 when none is due.
    int takeExpired();

private:
    static constexpr int Count = 32;

    int earliest() const;
    uint32_t remaining(int id) const;

    const Clock& m_clock;
    mutable std::mutex m_mutex;
    uint32_t m_running = 0;
    std::array<uint64_t, Count> m_due{};
};

} // namespace host
