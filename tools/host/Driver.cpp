/*
 * Connects a driver record to its channel. open(), close() and poll() publish the channel's flags
 * in the record, while observe() only looks at them and wakes the line when the connection
 * changes. Transfers are counted or noted on the line and follow its clock.
 */
#include "tools/host/Driver.h"

#include "tools/host/Line.h"

namespace host {

Driver::Driver(Line& line, uint32_t kind, std::shared_ptr<Channel> channel)
    : m_line(line), m_channel(std::move(channel))
{
    m_record.owner = this;
    m_record.kind = kind;
    m_channel->setListener(this);
}

Driver::~Driver()
{
    // The channel is shared and may outlive the driver, so it must stop calling back first.
    m_channel->setListener(nullptr);
}

void Driver::open()
{
    m_channel->open(m_record);
    poll();
}

void Driver::close()
{
    m_channel->close();
    poll();
}

void Driver::poll()
{
    m_line.countPoll();
    kivFlags(record()).store(observe());
}

template <class Transfer>
int Driver::transfer(int length, uint32_t ms, Transfer move)
{
    if (length <= 0)
        return length < 0 ? -1 : 0;
    Clock& clock = m_line.clock();
    if (!clock.isSimulated())
        return move(ms);
    // A simulated clock tries without blocking and skips the wait only if nothing moved: an idle
    // read with 200 ms returns 0 with the clock 200 ms further. An error skips nothing.
    const int count = move(0);
    if (count == 0)
        clock.skip(ms);
    return count;
}

int Driver::read(void* buffer, int length, uint32_t ms)
{
    m_line.countChannelRead();
    const int count = transfer(length, ms, [&](uint32_t limit) { return m_channel->read(buffer, length, limit); });
    if (count > 0)
        m_line.noteInput();
    return count;
}

int Driver::write(const void* buffer, int length, uint32_t ms)
{
    m_line.noteWrite();
    return transfer(length, ms, [&](uint32_t limit) { return m_channel->write(buffer, length, limit); });
}

uint32_t Driver::observe()
{
    const uint32_t flags = m_channel->poll();
    // Readiness to read or write changes with the traffic, so it is left out of the comparison.
    const uint32_t connection = flags & ~(KIV_DRIVER_READ | KIV_DRIVER_WRITE);
    if (m_connection.exchange(connection) != connection)
        m_line.wake();
    return flags;
}

void Driver::channelChanged()
{
    m_line.wake();
}

void Driver::channelFailed(const std::string& reason)
{
    m_line.observer().onLog(m_line, KIV_LOG_ERROR, "channel", reason.c_str());
}

} // namespace host
