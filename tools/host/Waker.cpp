#include "tools/host/Waker.h"

#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace host {

Waker::Waker() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_fd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

Waker::~Waker()
{
    close(m_fd);
}

void Waker::wake()
{
    if (!m_raised.exchange(true) && m_asleep)
        eventfd_write(m_fd, 1);
}

void Waker::block(std::vector<pollfd>& watched, int ms)
{
    watched.push_back({m_fd, POLLIN, 0});
    // Each side sets its own flag before it reads the other's, so one of them always sees the other.
    m_asleep = true;
    if (!m_raised)
        poll(watched.data(), watched.size(), ms);
    m_asleep = false;

    eventfd_t count = 0;
    if (watched.back().revents)
        eventfd_read(m_fd, &count);
    watched.pop_back();
}

} // namespace host
