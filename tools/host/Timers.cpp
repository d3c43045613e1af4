/*
 * Keeps a due time per timer and a bit in m_running for those that run; without its bit, a due
 * time means nothing. earliest and remaining don't lock, so their callers must hold m_mutex.
 */
#include "tools/host/Timers.h"

#include "include/kivHost.h"

namespace host {

void Timers::set(int id, uint32_t ms)
{
    if (id < 0 || id >= Count)
        return;
    const std::lock_guard lock(m_mutex);
    m_due[id] = m_clock.elapsed() + ms;
    // Zero stops the timer; other values start or restart it.
    m_running = ms ? m_running | (1u << id) : m_running & ~(1u << id);
}

uint32_t Timers::running() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

uint32_t Timers::nextDelay() const
{
    const std::lock_guard lock(m_mutex);
    const int id = earliest();
    return id < 0 ? KIV_NO_TIMER_DELAY : remaining(id);
}

std::optional<uint32_t> Timers::delayOf(int id) const
{
    const std::lock_guard lock(m_mutex);
    if (id < 0 || id >= Count || !(m_running & (1u << id)))
        return std::nullopt;
    return remaining(id);
}

// Clearing the bit hands out each expiry once, the longest overdue first.
int Timers::takeExpired()
{
    const std::lock_guard lock(m_mutex);
    const int id = earliest();
    if (id < 0 || remaining(id) > 0)
        return -1;
    m_running &= ~(1u << id);
    return id;
}

int Timers::earliest() const
{
    int first = -1;
    // Each round drops the lowest set bit: 0b1010 yields 1, then 3. On a tie the lower id wins.
    for (uint32_t rest = m_running; rest != 0; rest &= rest - 1) {
        const int id = __builtin_ctz(rest);
        if (first < 0 || m_due[id] < m_due[first])
            first = id;
    }
    return first;
}

uint32_t Timers::remaining(int id) const
{
    const uint64_t now = m_clock.elapsed();
    // Compared first, since the unsigned difference would wrap for an overdue timer.
    return m_due[id] > now ? static_cast<uint32_t>(m_due[id] - now) : 0;
}

} // namespace host
