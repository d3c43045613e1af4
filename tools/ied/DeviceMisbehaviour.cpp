/*
 * Makes a simulated device misbehave on demand, through rules for its answers, cut or shortened
 * packets, paused output and raw bytes. The methods work under the station's lock: some leave
 * state there for later traffic to meet, others act at once on its peers. A few call one another
 * with the lock held, so the same thread must be able to take it again.
 */
#include "tools/ied/station/Station.h"

#include <utility>

namespace sim {
namespace {

// The lock is held until every peer has been treated, so no other thread finds the work half done.
// The notification lets waitUntil test its condition again.
template <typename Action>
void forEachPeer(const std::shared_ptr<Station>& shared, Action action)
{
    const Locked station(shared);
    for (Peer& peer : station->peers)
        action(peer);
    station->progress.notify_all();
}

} // namespace

void Device::addRule(Rule rule)
{
    Locked(m_station)->rules.push_back(std::make_shared<Rule>(std::move(rule)));
}

void Device::on(Service service, std::string nameEnd, Reaction reaction)
{
    addRule([=](const Request& request) { return request.is(service, nameEnd) ? reaction : Reaction::normal(); });
}

void Device::once(Service service, std::string nameEnd, Reaction reaction)
{
    addRule([=](const Request& request) mutable {
        // The first match takes the reaction and leaves normal() in its place. The rule stays in
        // the list, but later requests pass through it to older rules.
        return request.is(service, nameEnd) ? std::exchange(reaction, Reaction::normal()) : Reaction::normal();
    });
}

void Device::clearRules()
{
    Locked(m_station)->rules.clear();
}

void Device::releaseHeld()
{
    forEachPeer(m_station, [](Peer& peer) { peer.releaseHeld(); });
}

void Device::releaseOldestHeld()
{
    const Locked station(m_station);
    for (Peer& peer : station->peers) {
        if (peer.heldRequests() > 0) {
            peer.releaseHeld(true);
            break;
        }
    }
    station->progress.notify_all();
}

void Device::setReadOnly(const std::string& reference, bool readOnly)
{
    const Locked station(m_station);
    station->model.get(reference).readOnly = readOnly;
}

void Device::fix(const std::string& reference, const Value& value)
{
    // Held across both calls, so that no client can write between the new value and the
    // protection.
    const Locked station(m_station);
    set(reference, value);
    setReadOnly(reference);
}

void Device::dropConnection()
{
    forEachPeer(m_station, [](Peer& peer) { peer.close(); });
}

void Device::dropAtPacket(std::size_t n, Cut cut)
{
    const Locked station(m_station);
    // Kept as an absolute count: after 12 packets, n = 1 means the 13th.
    station->cut.emplace(station->counters.packets + n, cut);
}

void Device::truncateNextPacket(std::size_t keep, bool thenDrop)
{
    Locked(m_station)->truncation = Station::Truncation{keep, thenDrop};
}

void Device::pauseOutput()
{
    Locked(m_station)->outputPaused = true;
}

void Device::resumeOutput()
{
    // Cleared before the peers wake, or they would find the output still paused.
    Locked(m_station)->outputPaused = false;
    forEachPeer(m_station, [](Peer& peer) { peer.wake(); });
}

void Device::sendBytes(const Bytes& bytes)
{
    forEachPeer(m_station, [&](Peer& peer) { peer.sendBytes(bytes); });
}

void Device::sendPdu(const Bytes& mmsPdu)
{
    forEachPeer(m_station, [&](Peer& peer) { peer.sendPdu(mmsPdu); });
}

} // namespace sim
