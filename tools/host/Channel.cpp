/*
 * Passes a channel's events to its listener. The mutex is held during the callback, so once
 * setListener(nullptr) returns, no callback is still running; a listener must not call setListener
 * from inside one, as the mutex is not recursive.
 */
#include "tools/host/Channel.h"

#include "tools/host/TcpChannel.h"

namespace host {

void Channel::setListener(Listener* listener)
{
    const std::lock_guard lock(m_listenerMutex);
    m_listener = listener;
}

void Channel::changed()
{
    const std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener->channelChanged();
}

void Channel::failed(const std::string& reason)
{
    const std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener->channelFailed(reason);
}

std::shared_ptr<Channel> realChannel(uint32_t kind)
{
    // The variant bits are masked out, so they do not affect the choice.
    return (kind & ~KIV_KIND_VARIANT) == KIV_KIND_TCP_CLIENT ? std::make_shared<TcpChannel>() : nullptr;
}

ChannelFactory always(std::shared_ptr<Channel> channel)
{
    return [channel = std::move(channel)](uint32_t) { return channel; };
}

} // namespace host
