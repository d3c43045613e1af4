#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

class Waker;

/// The time that the ticks, timers and waits of some lines follow.
class Clock {
public:
    enum class Mode {
        Real,
        Test,      ///< Runs with real time, but a sleep skips ahead.
        Simulated, ///< Stands still, and every sleep or wait skips to its end: a line never blocks.
    };

    explicit Clock(Mode mode = Mode::Real) : m_mode(mode) {}

    /// Milliseconds since the clock was made.
    uint64_t elapsed() const;
    /// Seconds since 1970, to the millisecond.
    double now() const;
    /// The host's tick counter: milliseconds since the clock was made, from where startTicksAt put them, wrapping.
    uint32_t ticks() const { return static_cast<uint32_t>(elapsed() + m_tickBase); }
    bool isSimulated() const { return m_mode == Mode::Simulated; }

    /// Jumps ahead, which ends one wait of each line.
    void advance(uint64_t ms);
    void sleep(uint32_t ms);
    /// Jumps ahead without waking anybody.
    void skip(uint64_t ms) { m_skipped += ms; }
    /// Steps the date alone, forward or back, as NTP or an operator would; the ticks and the timers go on as they were.
    void stepDate(int64_t ms) { m_dateStep += ms; }
    /// Lets the tick counter read so many milliseconds now, to bring its wrap near.
    void startTicksAt(uint32_t ticks) { m_tickBase = ticks - static_cast<uint32_t>(elapsed()); }

    void subscribe(std::weak_ptr<Waker> waker);

private:
    const Mode m_mode;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    const std::chrono::system_clock::time_point m_startDate = std::chrono::system_clock::now();
    std::atomic<uint64_t> m_skipped{0};
    std::atomic<int64_t> m_dateStep{0};
    std::atomic<uint32_t> m_tickBase{0};
    std::mutex m_mutex;
    std::vector<std::weak_ptr<Waker>> m_wakers;
};

} // namespace host
