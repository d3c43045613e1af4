#pragma once

#include "tools/host/Channel.h"

#include <atomic>

namespace host {

class Line;

/// A channel driver record and the channel behind it.
class Driver final : private Channel::Listener {
public:
    Driver(Line& line, uint32_t kind, std::shared_ptr<Channel> channel);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    kivDriver* record() { return &m_record; }
    static Driver& of(kivDriver* record) { return *static_cast<Record*>(record)->owner; }

    void open();
    void close();
    void poll();
    int read(void* buffer, int length, uint32_t ms);
    int write(const void* buffer, int length, uint32_t ms);

    /// The channel's flags, which the record does not learn. Wakes the line if the connection has changed.
    uint32_t observe();
    pollfd watched() const { return m_channel->watched(); }

private:
    struct Record : kivDriver {
        Driver* owner;
    };

    template <class Transfer>
    int transfer(int length, uint32_t ms, Transfer move);
    void channelChanged() override;
    void channelFailed(const std::string& reason) override;

    Record m_record{};
    Line& m_line;
    const std::shared_ptr<Channel> m_channel;
    std::atomic<uint32_t> m_connection{0};
};

} // namespace host
