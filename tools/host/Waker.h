#pragma once

#include <atomic>
#include <cstdint>
#include <poll.h>
#include <vector>

namespace host {

/// An event that one thread waits for and any thread raises. It costs a system call only when the waiter is asleep.
class Waker {
public:
    Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;
    ~Waker();

    void wake();
    /// Whether the event was raised since the last call.
    bool take() { return m_raised.exchange(false); }
    /// Sleeps until the event is raised, one of `watched` is ready or the time is up (never, if it is negative).
    /// May return sooner.
    void block(std::vector<pollfd>& watched, int ms);
    /// The waiter has taken every event and sleeps.
    bool isIdle() const { return !m_raised && m_asleep; }

private:
    const int m_fd;
    std::atomic<bool> m_raised{false};
    std::atomic<bool> m_asleep{false};
};

} // namespace host
