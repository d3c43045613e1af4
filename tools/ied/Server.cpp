#include "tools/ied/Server.h"

#include "tools/ied/Association.h"

#include <algorithm>
#include <list>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto Linger = 2s;       ///< How long a dropped connection may take to deliver what was sent before.
constexpr auto ChunkPause = 50us; ///< Lets the pieces of split output arrive one by one.
constexpr auto LingerCheck = 100ms;

int checked(int result, const char* what)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return result;
}

int newSocket()
{
    return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

void switchOn(int socket, int level, int option)
{
    const int on = 1;
    setsockopt(socket, level, option, &on, sizeof on);
}

std::uint16_t bindTo(int socket, std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    checked(bind(socket, reinterpret_cast<sockaddr*>(&address), size), "bind");
    checked(getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
    return ntohs(address.sin_port);
}

/// A socket keeps its port while it does not listen only if it was bound by number, so another one finds the number.
std::uint16_t reservePort(int listener, std::uint16_t port)
{
    switchOn(listener, SOL_SOCKET, SO_REUSEADDR);
    if (port != 0)
        return bindTo(listener, port);
    const Descriptor scout(newSocket());
    port = bindTo(scout, 0);
    switchOn(scout, SOL_SOCKET, SO_REUSEADDR);
    return bindTo(listener, port);
}

bool wouldBlock()
{
    return errno == EAGAIN || errno == EINTR;
}

class Connection {
public:
    Connection(int socket, Device& device, std::function<void()> wake)
        : m_socket(socket), m_association(device, std::move(wake))
    {
        switchOn(socket, IPPROTO_TCP, TCP_NODELAY);
    }

    pollfd interest() const { return {m_socket, static_cast<short>(POLLIN | (m_output.empty() ? 0 : POLLOUT)), 0}; }
    bool lingers() const { return m_deadline.has_value(); }

    /// False when the connection is over.
    bool serve()
    {
        if (!read())
            return false;
        const bool closed = m_association.closed();
        write();
        if (!closed)
            return true;
        // Closing with unread input would reset the connection, and could destroy what was sent last.
        if (m_output.empty())
            shutdown(m_socket, SHUT_WR);
        m_deadline = m_deadline.value_or(Clock::now() + Linger);
        return Clock::now() < *m_deadline;
    }

private:
    bool read()
    {
        std::uint8_t buffer[16384];
        const ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
        if (count > 0)
            m_association.receive(buffer, static_cast<std::size_t>(count));
        return count > 0 || (count < 0 && wouldBlock());
    }

    /// A failure only discards the output: requests that have already arrived are still to be read.
    void write()
    {
        if (m_output.empty())
            m_output = m_association.takeOutput();
        if (m_output.empty())
            return;
        const ssize_t count = send(m_socket, m_output.data() + m_sent, m_output.size() - m_sent, MSG_NOSIGNAL);
        if (count < 0 && wouldBlock())
            return;
        m_sent = count < 0 ? m_output.size() : m_sent + static_cast<std::size_t>(count);
        if (m_sent == m_output.size()) {
            m_output = m_association.takeOutput();
            m_sent = 0;
        }
    }

    Descriptor m_socket;
    Association m_association;
    Bytes m_output;
    std::size_t m_sent = 0;
    std::optional<Clock::time_point> m_deadline;
};

} // namespace

Descriptor::Descriptor(int number) : m_number(checked(number, "open")) {}

Descriptor::~Descriptor()
{
    close(m_number);
}

Server::Server(Device& device, std::uint16_t port)
    : m_device(device), m_listener(newSocket()), m_wakeUp(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      m_port(reservePort(m_listener, port))
{
    resumeListening();
    m_thread = std::thread([this] { run(); });
}

Server::~Server()
{
    m_finished = true;
    wake();
    m_thread.join();
}

void Server::stopListening()
{
    m_listening = false;
    shutdown(m_listener, SHUT_RD);
    wake();
}

void Server::resumeListening()
{
    checked(listen(m_listener, SOMAXCONN), "listen");
    m_listening = true;
    wake();
}

void Server::wake() const
{
    eventfd_write(m_wakeUp, 1);
}

void Server::run()
{
    std::list<Connection> connections;
    while (!m_finished) {
        std::optional<std::chrono::milliseconds> timeout = m_device.serveTimers();
        std::vector<pollfd> watched = {{m_wakeUp, POLLIN, 0}, {m_listening ? int(m_listener) : -1, POLLIN, 0}};
        for (const Connection& connection : connections) {
            watched.push_back(connection.interest());
            if (connection.lingers())
                timeout = std::min(timeout.value_or(LingerCheck), LingerCheck);
        }
        const auto wait = timeout ? std::min<std::int64_t>(timeout->count(), std::numeric_limits<int>::max()) : -1;
        poll(watched.data(), watched.size(), static_cast<int>(wait));

        eventfd_t wakeUps = 0;
        eventfd_read(m_wakeUp, &wakeUps);
        connections.remove_if([](Connection& connection) { return !connection.serve(); });
        if (watched[1].revents & POLLIN)
            if (const int socket = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); socket >= 0)
                connections.emplace_back(socket, m_device, [this] { wake(); });
        if (m_device.settings().outputChunk != 0)
            std::this_thread::sleep_for(ChunkPause);
    }
}

} // namespace sim
