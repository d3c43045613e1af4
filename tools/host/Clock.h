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
    bool isSimulated() const { return m_mode == Mode::Simulated; }

    /// Jumps ahead, which ends one wait of each line.
    void advance(uint64_t ms);
    void sleep(uint32_t ms);
    /// Jumps ahead without waking anybody.
    void skip(uint64_t ms) { m_skipped += ms; }

    void subscribe(std::weak_ptr<Waker> waker);

private:
    const Mode m_mode;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    const std::chrono::system_clock::time_point m_startDate = std::chrono::system_clock::now();
    std::atomic<uint64_t> m_skipped{0};
    std::mutex m_mutex;
    std::vector<std::weak_ptr<Waker>> m_wakers;
};

} // namespace host
