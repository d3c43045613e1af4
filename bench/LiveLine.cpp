/*
 * Runs one line on a thread of its own against a server on this machine. The constructor hands the
 * server's port to the line, start() initialises and runs it, and awaitRunning() returns once it
 * is up or throws when init() refused.
 */
#include "bench/LiveLine.h"

namespace bench {

const host::Library& builtLibrary()
{
    static const host::Library loaded(LIBRARY_FILE);
    return loaded;
}

namespace {

host::LineConfig withPort(host::LineConfig config, int port)
{
    config.params.set("port", port);
    return config;
}

} // namespace

LiveLine::LiveLine(sim::Device& device, host::LineConfig config)
    : m_server(device), m_line(withPort(std::move(config), m_server.port()), m_clock, m_host)
{
}

LiveLine::~LiveLine()
{
    // The thread is joined here because destroying a std::thread that is still joinable ends the
    // process; without a start() there is nothing to join.
    requestFinish();
    if (m_thread.joinable())
        m_thread.join();
}

void LiveLine::start()
{
    // The capture calls builtLibrary() on the caller's thread, so loading the library does not
    // count in the new thread's processor time.
    m_thread = std::thread([this, &driver = builtLibrary()] {
        m_refused = !m_line.init(driver);
        m_line.run();
    });
}

void LiveLine::awaitRunning(uint64_t values)
{
    await("a line to come up", [&] { return m_refused || (m_host.isRunning() && m_host.tally().values >= values); });
    if (m_refused)
        throw std::runtime_error("a line did not start up");
}

} // namespace bench
