#pragma once

#include "include/kivHost.h"

#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>

namespace host {

/// What carries the bytes of a channel driver.
class Channel {
public:
    class Listener {
    public:
        /// poll() may now give other flags.
        virtual void channelChanged() = 0;
        virtual void channelFailed(const std::string& reason) = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~Channel() = default;

    /// Never blocks; does nothing on a channel that is connecting or connected.
    virtual void open(const kivDriver& settings) = 0;
    virtual void close() = 0;
    /// The KIV_DRIVER_ flags. A channel stays active until all that it received has been read.
    virtual uint32_t poll() = 0;
    /// Both wait up to `ms` of real time, and give the count, 0 when nothing moved, or -1.
    virtual int read(void* buffer, int length, uint32_t ms) = 0;
    virtual int write(const void* buffer, int length, uint32_t ms) = 0;
    /// What a waiting line watches for this channel. One without a descriptor calls changed() instead.
    virtual pollfd watched() { return {-1, 0, 0}; }

    void setListener(Listener* listener);

protected:
    void changed();
    void failed(const std::string& reason);

private:
    std::mutex m_listenerMutex;
    Listener* m_listener = nullptr;
};

/// Gives the channel for a driver kind, or null to refuse it.
using ChannelFactory = std::function<std::shared_ptr<Channel>(uint32_t kind)>;

/// A real TCP client; refuses every other kind.
std::shared_ptr<Channel> realChannel(uint32_t kind);
/// Gives this channel for every kind.
ChannelFactory always(std::shared_ptr<Channel> channel);

} // namespace host
