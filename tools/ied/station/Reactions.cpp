/*
 * Decides what becomes of each request and sends the result. serve enters it in the journal and
 * may make it wait; serveNow then asks the station's rules, and react answers normally, alters,
 * withholds or replaces the answer. Normal answers come from normalAnswer, while carryOut keeps
 * other PDUs behind them. Requests are entered before they are concluded, and a held one is
 * concluded again when it is released.
 */
#include "tools/ied/station/Services.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

// Reads and writes need one result per variable, so the error is repeated; other services get a
// single error for the whole request.
Bytes failingAnswer(const Request& request, std::size_t variables, AccessError error)
{
    if (request.service == Service::Read)
        return pdu::readResponse(request.invokeId, std::vector<AccessResult>(variables, error));
    if (request.service == Service::Write)
        return pdu::writeResponse(request.invokeId, std::vector<WriteResult>(variables, error));
    return pdu::confirmedError(request.invokeId, error::AccessDenied);
}

} // namespace

void Peer::serve(Request request)
{
    // The number must be set before enter, so that the journal record names its association.
    request.association = m_number;
    m_station.enter(request);
    if (waitsItsTurn(request))
        return awaitTurn(std::move(request));
    serveNow(request);
}

void Peer::serveNow(Request& request)
{
    const Reaction reaction = m_station.askRules(request);
    // closed() is read after the rules were asked, so a connection that ended meanwhile gets no
    // reaction.
    m_station.conclude(request, closed() ? Outcome::Dropped : react(request, reaction));
}

void Peer::releaseHeld(bool oldestOnly)
{
    // Moved out of m_held first, because carrying out a request may close the peer, which clears
    // that list.
    std::vector<Request> released;
    if (oldestOnly && !m_held.empty()) {
        released.push_back(std::move(m_held.front()));
        m_held.erase(m_held.begin());
    } else if (!oldestOnly) {
        released = std::exchange(m_held, {});
    }
    // Tested for each request, as an earlier one may have ended the association. The rules are not
    // asked again.
    for (Request& request : released)
        if (!closed() && m_phase != Phase::Released)
            m_station.conclude(request, carryOut(request, {}));
    wake();
}

Outcome Peer::react(const Request& request, const Reaction& reaction)
{
    using Kind = Reaction::Kind;
    switch (reaction.kind) {
    case Kind::Normal:
    case Kind::Transform:
        return carryOut(request, reaction.transformer);
    // The request is not carried out at all, so it has no effect on the device either.
    case Kind::Silence:
        break;
    case Kind::Hold:
        m_held.push_back(request);
        return Outcome::Held;
    case Kind::Reject:
        sendAnswer(request, pdu::reject(request.invokeId));
        return Outcome::Rejected;
    case Kind::Error:
        sendAnswer(request, request.service == Service::Initiate
                                ? pdu::initiateError()
                                : pdu::confirmedError(request.invokeId, reaction.serviceError));
        return Outcome::Error;
    case Kind::Failure: {
        const auto dataSet = m_station.findDataSet(request.dataSet, this);
        // A request naming a data set of five members gets five errors; without a known data set,
        // the listed names are counted.
        const std::size_t variables = dataSet ? dataSet->members.size() : request.names.size();
        sendAnswer(request, failingAnswer(request, variables, reaction.accessError));
        return Outcome::Failure;
    }
    case Kind::Drop:
        close();
        return Outcome::Dropped;
    case Kind::Raw:
        sendAnswer(request, reaction.bytes);
        return Outcome::Scripted;
    }
    return Outcome::Unanswered;
}

Outcome Peer::carryOut(const Request& request, const Reaction::Transformer& transformer)
{
    // From here on sendPdu queues instead of sending, so a report caused by a write cannot
    // overtake its answer.
    m_behindAnswer.emplace();
    const auto [answer, outcome] = normalAnswer(request);
    // The queue must be closed before sendAnswer, which would otherwise put the answer itself into
    // it through sendPdu.
    const std::vector<Bytes> following = *std::exchange(m_behindAnswer, std::nullopt);
    sendAnswer(request, transformer ? transformer(answer) : answer);
    for (const Bytes& pdu : following)
        sendPdu(pdu);
    return outcome;
}

Answer Peer::normalAnswer(const Request& request)
{
    switch (request.service) {
    case Service::Connect:
        return {confirmConnection(request.pdu, m_station.settings.tpduSizeCode, m_station.settings.namesTpduSize).tpdu,
                Outcome::Success};
    case Service::Initiate:
        return associate();
    case Service::Conclude:
        return {pdu::concludeResponse(), Outcome::Success};
    case Service::Release:
        // From now on associated() is false, so PDUs queued behind this answer are dropped, and
        // settle can free the resources.
        m_phase = Phase::Released;
        return {disconnectSpdu(m_contexts), Outcome::Success};
    case Service::Abort:
        close();
        return {{}, Outcome::Success};
    case Service::Rejection:
        return {{}, Outcome::Success};
    case Service::Malformed:
        return {pdu::rejectInvalidPdu(), Outcome::Rejected};
    default:
        return Services(m_station, *this, request).answer();
    }
}

Answer Peer::associate()
{
    const Settings& settings = m_station.settings;
    // The phase stays Connected here, so the client may try to associate again if the connection
    // remains open.
    if (settings.admission != Admission::Accept)
        return {pdu::initiateError(), Outcome::Error};
    m_phase = Phase::Associated;
    m_holdsResources = true;
    ++m_station.counters.associations;
    // Runs inside carryOut, so this request follows the initiate response. The phase must already
    // be Associated, or it would be dropped on sending.
    if (settings.asksIdentity)
        sendPdu(pdu::identifyRequest(*settings.asksIdentity));
    const auto pduSize = settings.namesPduSize ? std::optional(m_pduSize) : std::nullopt;
    return {pdu::initiateResponse(pduSize, settings.outstanding, settings.services), Outcome::Success};
}

void Peer::sendAnswer(const Request& request, const Bytes& answer)
{
    if (answer.empty())
        return;
    // The connection confirm is already a TPDU and only needs its packet header, not segmentation.
    if (request.service == Service::Connect)
        return sendPacket(tpkt(answer));
    // Bypasses sendPdu, which would drop it now that the phase is Released.
    if (request.service == Service::Release)
        return sendSpdu(answer);
    if (request.service != Service::Initiate)
        return sendPdu(answer);

    // Shown here because this path skips sendAheadOfAnswer, which shows other PDUs.
    m_station.show(Direction::ToClient, Layer::Mms, answer);
    // Anything but Refuse uses an accept SPDU, even around an initiate error, and leaves the
    // connection open.
    if (m_station.settings.admission != Admission::Refuse)
        return sendSpdu(acceptSpdu(answer, m_contexts));
    sendSpdu(refuseSpdu(answer, m_contexts));
    // The refusal is already queued, and closing does not discard it.
    close();
}

} // namespace sim
