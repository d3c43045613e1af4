/*
 * Plays both ends of a connection in memory. The line's side opens, polls, reads, writes and
 * closes, while the other side feeds bytes, hangs up, limits writes or answers through a peer's
 * callbacks. One mutex guards the shared state, and blocking reads and writes wait on a condition
 * that `change` signals. Peer callbacks run after the mutex is released.
 */
#include "tools/host/MemoryChannel.h"

#include <algorithm>
#include <utility>

namespace host {

using std::chrono::milliseconds;

/// Applies a change under the lock, then tells whoever waits for one.
template <class Change>
void MemoryChannel::change(Change apply)
{
    {
        const std::lock_guard lock(m_mutex);
        apply();
    }
    // The lock is already released here, so a woken thread can take it at once.
    m_changed.notify_all();
    changed();
}

void MemoryChannel::setOpening(Opening opening)
{
    change([&] { m_opening = opening; });
    settleOpen();
}

void MemoryChannel::setPeer(Peer peer)
{
    const std::lock_guard lock(m_mutex);
    // The peer is replaced as a whole, never altered, so a callback that is still running keeps
    // the old one.
    m_peer = std::make_shared<Peer>(std::move(peer));
}

void MemoryChannel::feed(const Bytes& bytes)
{
    change([&] {
        if (m_state == State::Connected)
            m_input.insert(m_input.end(), bytes.begin(), bytes.end());
    });
}

void MemoryChannel::hangUp()
{
    change([&] {
        if (m_state == State::Connected)
            m_state = State::HungUp;
    });
}

void MemoryChannel::limitWrites(int bytes)
{
    change([&] { m_writeLimit = bytes; });
}

void MemoryChannel::failWrites(bool fail)
{
    change([&] { m_failWrites = fail; });
}

Bytes MemoryChannel::takeWritten()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_written, {});
}

size_t MemoryChannel::unread() const
{
    const std::lock_guard lock(m_mutex);
    return m_input.size();
}

bool MemoryChannel::isConnected() const
{
    const std::lock_guard lock(m_mutex);
    return m_state == State::Connected;
}

int MemoryChannel::opens() const
{
    const std::lock_guard lock(m_mutex);
    return m_opens;
}

kivDriver MemoryChannel::settings() const
{
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

void MemoryChannel::open(const kivDriver& settings)
{
    {
        const std::lock_guard lock(m_mutex);
        // An open that is pending or up is left alone and not counted again. After a hang-up, that
        // holds until the remaining bytes are read or the channel is closed.
        if (m_state == State::Opening || isUp())
            return;
        m_state = State::Opening;
        m_settings = settings;
        m_input.clear();
        ++m_opens;
    }
    settleOpen();
}

void MemoryChannel::settleOpen()
{
    std::shared_ptr<const Peer> peer;
    change([&] {
        // Only the call that ends the opening picks up the peer, so `connected` runs once for each
        // successful open.
        if (m_state != State::Opening || m_opening == Opening::Stall)
            return;
        m_state = m_opening == Opening::Accept ? State::Connected : State::Failed;
        if (m_state == State::Connected)
            peer = m_peer;
    });
    if (peer && peer->connected)
        peer->connected();
}

void MemoryChannel::close()
{
    std::unique_lock lock(m_mutex);
    // A stream that the far end hung up, or an open that never succeeded, does not count as closed
    // by the line.
    const bool wasConnected = std::exchange(m_state, State::Closed) == State::Connected;
    m_input.clear();
    const auto peer = m_peer;
    lock.unlock();
    if (wasConnected && peer->closed)
        peer->closed();
}

uint32_t MemoryChannel::poll()
{
    const std::lock_guard lock(m_mutex);
    if (isUp())
        return KIV_DRIVER_ACTIVE | (m_input.empty() ? 0 : KIV_DRIVER_READ) | (m_writeLimit ? KIV_DRIVER_WRITE : 0);
    if (m_state != State::Opening)
        return m_state == State::Failed ? KIV_DRIVER_ERROR : 0;
    const bool server = (m_settings.kind & ~KIV_KIND_VARIANT) == KIV_KIND_TCP_SERVER;
    return server ? KIV_DRIVER_LISTENING : KIV_DRIVER_CONNECTING;
}

int MemoryChannel::read(void* buffer, int length, uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    // Bytes fed before a hang-up can still be read: with 5 left, reads of 4 return 4, then 1, then
    // -1. A timeout on a live connection returns 0.
    if (ms > 0)
        m_changed.wait_for(lock, milliseconds(ms), [&] { return !isUp() || !m_input.empty(); });
    if (!isUp())
        return -1;
    const size_t count = std::min<size_t>(length, m_input.size());
    std::copy_n(m_input.begin(), count, static_cast<uint8_t*>(buffer));
    m_input.erase(m_input.begin(), m_input.begin() + count);
    return static_cast<int>(count);
}

int MemoryChannel::write(const void* buffer, int length, uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    const auto fails = [&] { return m_state != State::Connected || m_failWrites; };
    if (ms > 0)
        m_changed.wait_for(lock, milliseconds(ms), [&] { return fails() || m_writeLimit > 0; });
    if (fails())
        return -1;

    // With a limit of 4, a write of 10 bytes returns 4. With 0 it returns 0 and the peer hears
    // nothing.
    const int count = std::min(length, m_writeLimit);
    const auto* const first = static_cast<const uint8_t*>(buffer);
    // This copy keeps the peer alive during its callback, even if `setPeer` replaces it meanwhile.
    const auto peer = m_peer;
    if (!peer->received) {
        m_written.insert(m_written.end(), first, first + count);
    } else if (count > 0) {
        lock.unlock();
        peer->received({first, first + count});
    }
    return count;
}

} // namespace host
