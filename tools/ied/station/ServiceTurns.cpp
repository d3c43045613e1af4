// A busy device: its requests wait their turn, and one too many is rejected.

#include "tools/ied/station/Station.h"

#include <algorithm>

namespace sim {

bool Peer::waitsItsTurn(const Request& request) const
{
    // What sets up or ends the association, and what could not be understood, is handled without
    // delay. The rest waits if a service time is set.
    switch (request.service) {
    case Service::Connect:
    case Service::Initiate:
    case Service::Release:
    case Service::Abort:
    case Service::Rejection:
    case Service::Malformed:
        return false;
    default:
        return associated() && m_station.settings.serviceTime.count() > 0;
    }
}

void Peer::awaitTurn(Request request)
{
    const Settings& settings = m_station.settings;
    // A negative limit counts as 0, which rejects each request that would have to wait.
    if (m_waiting.size() >= static_cast<std::size_t>(std::max(settings.outstanding, 0))) {
        sendAnswer(request, pdu::reject(request.invokeId, RejectReason::MaxServOutstandingExceeded));
        return m_station.conclude(request, Outcome::Rejected);
    }
    const auto now = std::chrono::steady_clock::now();
    // Requests are served one after another: with a service time of 100 ms, one that arrives at
    // 200 while the last is due at 250 becomes due at 350. Due times thus ascend while the service
    // time stays the same.
    const auto start = m_waiting.empty() ? now : std::max(now, m_waiting.back().due);
    m_waiting.push_back({start + settings.serviceTime, std::move(request)});
    Counters& counters = m_station.counters;
    counters.mostWaitingRequests = std::max(counters.mostWaitingRequests, m_waiting.size());
    wake();
}

std::optional<std::chrono::steady_clock::time_point> Peer::serveWaiting(std::chrono::steady_clock::time_point now)
{
    // The connection is checked before each request, so none is served once it has closed.
    while (!m_waiting.empty() && m_waiting.front().due <= now && !closed()) {
        Request request = std::move(m_waiting.front().request);
        m_waiting.pop_front();
        serveNow(request);
    }
    if (m_waiting.empty() || closed())
        return std::nullopt;
    // The time at which the next request falls due.
    return m_waiting.front().due;
}

} // namespace sim
