/*
 * Adds the skipped milliseconds to a base that runs with real time or, when simulated, stands
 * still. The date also carries its own step, which elapsed() leaves out. Wakers are held weakly,
 * so a subscription does not keep one alive.
 */
#include "tools/host/Clock.h"

#include "tools/host/Waker.h"

#include <algorithm>
#include <thread>

namespace host {

using namespace std::chrono;

uint64_t Clock::elapsed() const
{
    return m_skipped + (isSimulated() ? 0 : duration_cast<milliseconds>(steady_clock::now() - m_start).count());
}

double Clock::now() const
{
    const auto date = isSimulated() ? m_startDate : system_clock::now();
    const auto ms = duration_cast<milliseconds>(date.time_since_epoch()).count() + static_cast<int64_t>(m_skipped);
    return static_cast<double>(ms + m_dateStep) / 1000;
}

void Clock::advance(uint64_t ms)
{
    // Time moves before anybody is woken, so a woken line already sees the new time when it checks
    // its deadline.
    skip(ms);
    const std::lock_guard lock(m_mutex);
    for (const auto& subscriber : m_wakers) {
        if (const auto waker = subscriber.lock())
            waker->wake();
    }
}

void Clock::sleep(uint32_t ms)
{
    if (m_mode == Mode::Real)
        std::this_thread::sleep_for(milliseconds(ms));
    else
        advance(ms);
}

void Clock::subscribe(std::weak_ptr<Waker> waker)
{
    const std::lock_guard lock(m_mutex);
    const auto gone = [](const auto& subscriber) { return subscriber.expired(); };
    // Expired wakers are dropped here, which keeps the list from growing as lines come and go.
    m_wakers.erase(std::remove_if(m_wakers.begin(), m_wakers.end(), gone), m_wakers.end());
    m_wakers.push_back(std::move(waker));
}

} // namespace host
