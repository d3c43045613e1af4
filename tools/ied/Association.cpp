/*
 * Connects a stream of bytes to a Peer, which lives in the list of the device's station. Creating,
 * feeding, draining and destroying an Association each notify the station's progress, which
 * Device::waitUntil() sleeps on.
 */
#include "tools/ied/Association.h"

#include "tools/ied/station/Station.h"

namespace sim {

// Sharing the station keeps it alive even if the Device goes first.
Association::Association(Device& device, std::function<void()> wake) : m_station(device.m_station)
{
    const Locked station(m_station);
    m_peer = &station->peers.emplace_back(*station, ++station->counters.connections, std::move(wake));
    station->progress.notify_all();
}

Association::~Association()
{
    const Locked station(m_station);
    m_peer->close();
    m_peer->settle();
    // Compared by address, so just this connection's peer goes; m_peer dangles from here on.
    station->peers.remove_if([this](const Peer& peer) { return &peer == m_peer; });
    station->progress.notify_all();
}

void Association::receive(const std::uint8_t* data, std::size_t size)
{
    const Locked station(m_station);
    m_peer->receive(data, size);
    station->progress.notify_all();
}

Bytes Association::takeOutput()
{
    const Locked station(m_station);
    station->progress.notify_all();
    return m_peer->takeOutput();
}

bool Association::closed() const
{
    const Locked station(m_station);
    return m_peer->closed();
}

int Association::number() const
{
    return m_peer->number();
}

} // namespace sim
