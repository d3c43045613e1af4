/*
 * Runs one TCP connection that the driver advances by polling. open starts the connection attempt,
 * poll completes it and translates the state into event bits, and read and write then move the
 * bytes. These public calls take m_mutex, and the private helpers count on it being held. The
 * connection ends through release, which resets socket, state and input buffer together.
 */
#include "tools/host/TcpChannel.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace host {

namespace {

constexpr uint32_t LingerMs = 1000; ///< How long a close waits for a peer that does not close its side.
constexpr uint32_t LingerStepMs = 50;

// Neither error harms the connection: the socket had no data or no room just now, or a signal came
// in between. To be asked before another call can change errno.
bool mustRetry()
{
    return errno == EAGAIN || errno == EINTR;
}

} // namespace

void TcpChannel::open(const kivDriver& settings)
{
    const std::lock_guard lock(m_mutex);
    // Opening again while connecting or connected does nothing. After a failure the socket is -1,
    // so the next open tries anew. strnlen copes with an address that fills its field without a
    // terminating zero.
    if (m_socket < 0)
        startConnecting({settings.address, strnlen(settings.address, sizeof settings.address)}, settings.port);
}

void TcpChannel::startConnecting(const std::string& address, uint32_t port)
{
    const std::string service = std::to_string(port);
    m_peer = address + ':' + service;

    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (port > UINT16_MAX || getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0)
        return fail("not a numeric address and port");
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> peer(found, freeaddrinfo);

    m_socket = socket(peer->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return failWith(errno);
    const int on = 1;
    // Small packets leave at once instead of waiting for the acknowledgement of earlier ones.
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // EINPROGRESS is the usual result on a non-blocking socket. Even a connection that stands at
    // once waits in Connecting for the next poll.
    if (connect(m_socket, peer->ai_addr, peer->ai_addrlen) != 0 && errno != EINPROGRESS)
        return failWith(errno);
    m_state = State::Connecting;
}

// A writable socket only says that the attempt has ended; SO_ERROR says how.
void TcpChannel::finishConnecting()
{
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0)
        return failWith(error);
    m_state = State::Connected;
    // After a success, the same failure is news again.
    m_lastFailure.clear();
}

void TcpChannel::close()
{
    const std::lock_guard lock(m_mutex);
    if (m_state == State::Connected)
        awaitPeersClose();
    release(State::Closed);
}

/// An answer that meets a closed socket resets the connection, which destroys what was written but has not left yet.
void TcpChannel::awaitPeersClose()
{
    // Tells the peer that no more will come, yet still lets its answers in. They are read and
    // discarded until it closes too, an error occurs or LingerMs has passed; the mutex is held all
    // the while.
    shutdown(m_socket, SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LingerMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t count = recv(m_socket, m_input.data(), m_input.size(), 0);
        if (count == 0 || (count < 0 && !mustRetry()))
            return;
        ready(POLLIN, LingerStepMs);
    }
}

uint32_t TcpChannel::poll()
{
    const std::lock_guard lock(m_mutex);
    // Comes before receive, so that a new connection can report its first bytes in the same call.
    // receive may itself end the connection, which is why the state is looked at last.
    if (m_state == State::Connecting && ready(POLLOUT, 0))
        finishConnecting();
    const bool readable = receive();
    if (m_congested && ready(POLLOUT, 0))
        m_congested = false;

    switch (m_state) {
    case State::Connecting:
        return KIV_DRIVER_CONNECTING;
    case State::Connected:
        return KIV_DRIVER_ACTIVE | (readable ? KIV_DRIVER_READ : 0) | (m_congested ? 0 : KIV_DRIVER_WRITE);
    case State::Failed:
        return KIV_DRIVER_ERROR;
    default:
        return 0;
    }
}

// Gives 0 when nothing arrived within ms, and -1 without a connection. With 100 bytes buffered, a
// read of 4 takes 4 and leaves 96 for later calls, without asking the socket.
int TcpChannel::read(void* buffer, int length, uint32_t ms)
{
    const std::lock_guard lock(m_mutex);
    if (!receive() && m_state == State::Connected && ready(POLLIN, ms))
        receive();
    if (m_state != State::Connected)
        return -1;
    const size_t count = std::min<size_t>(length, m_inputEnd - m_inputStart);
    std::memcpy(buffer, m_input.data() + m_inputStart, count);
    m_inputStart += count;
    return static_cast<int>(count);
}

/// Whether there are bytes to read, after asking the socket if there were none.
bool TcpChannel::receive()
{
    // The socket is asked only once the buffer is used up, so unread bytes are not overwritten and
    // come out before the end of the connection is noticed.
    if (m_state == State::Connected && m_inputStart == m_inputEnd) {
        const ssize_t count = recv(m_socket, m_input.data(), m_input.size(), 0);
        m_inputStart = 0;
        m_inputEnd = std::max<ssize_t>(count, 0);
        // Zero bytes mean that the peer closed in good order, so this is no failure and none is
        // reported.
        if (count == 0)
            release(State::Closed);
        else if (count < 0 && !mustRetry())
            failWith(errno);
    }
    return m_inputStart < m_inputEnd;
}

int TcpChannel::write(const void* buffer, int length, uint32_t ms)
{
    const std::lock_guard lock(m_mutex);
    if (m_state != State::Connected)
        return -1;
    const int count = send(buffer, length);
    // Only a send that took nothing is tried again, once. If 600 of 1000 bytes went out, the
    // result is 600 and the caller has to send the rest.
    return count == 0 && ready(POLLOUT, ms) ? send(buffer, length) : count;
}

/// A failure leaves the socket open: what the peer sent before it went can still be read.
int TcpChannel::send(const void* buffer, int length)
{
    // Without MSG_NOSIGNAL, writing to a connection that is gone would raise SIGPIPE, which by
    // default ends the process.
    const ssize_t count = ::send(m_socket, buffer, length, MSG_NOSIGNAL);
    if (count < 0 && !mustRetry())
        return -1;
    m_congested = count < length;
    return static_cast<int>(std::max<ssize_t>(count, 0));
}

pollfd TcpChannel::watched()
{
    const std::lock_guard lock(m_mutex);
    // Without a socket the descriptor is -1, which the system's poll skips.
    return {m_socket, static_cast<short>(m_state == State::Connecting ? POLLOUT : POLLIN), 0};
}

bool TcpChannel::ready(short events, uint32_t ms) const
{
    pollfd socket{m_socket, events, 0};
    // The cap keeps a huge ms from turning into a negative timeout, which would wait forever.
    // Errors and hang-ups count as ready too, and the next call on the socket brings them out.
    return ::poll(&socket, 1, static_cast<int>(std::min<uint32_t>(ms, INT32_MAX))) > 0;
}

void TcpChannel::fail(const std::string& reason)
{
    release(State::Failed);
    // A device that is away fails every attempt in the same way; once is enough to say so.
    if (reason != m_lastFailure)
        failed(m_peer + ": " + reason);
    m_lastFailure = reason;
}

void TcpChannel::failWith(int error)
{
    fail(std::generic_category().message(error));
}

void TcpChannel::release(State state)
{
    if (m_socket >= 0)
        ::close(m_socket);
    // Lets release run again, as in the destructor after a close, without closing a descriptor
    // twice.
    m_socket = -1;
    m_state = state;
    m_congested = false;
    m_inputStart = m_inputEnd = 0;
}

} // namespace host
