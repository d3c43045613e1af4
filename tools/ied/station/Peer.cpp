/*
 * Carries bytes up and down the protocol layers of one connection. Input is cut into packets,
 * joined into session units and decoded into requests for serve; output is split into packets and
 * queued until takeOutput fetches it. The phase decides which units are acceptable, and malformed
 * input is noted and closes the connection. Packet counting, cuts and truncation belong to the
 * station, so its peers share them. After an association ends, settle must run to give up its
 * resources.
 */
#include "tools/ied/station/Station.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

Request requestFor(Service service, Bytes pdu = {})
{
    Request request;
    request.service = service;
    request.pdu = std::move(pdu);
    return request;
}

} // namespace

void Peer::receive(const std::uint8_t* data, std::size_t size)
{
    if (closed())
        return;
    m_input.insert(m_input.end(), data, data + size);
    try {
        ber::Reader stream(m_input);
        // A length of 0 ends the loop. closed() is tested first because handling a packet can end
        // the connection.
        for (std::size_t length = 0; !closed() && (length = wholeTpktLength(stream)) != 0;)
            receivePacket(stream.take(length).bytes());
        // Only the unread rest is kept for the next call: with 30 bytes buffered and 8 unread, the
        // first 22 go.
        m_input.erase(m_input.begin(), m_input.end() - static_cast<std::ptrdiff_t>(stream.size()));
    } catch (const Malformed& error) {
        noteMalformed(error.what(), Outcome::Dropped);
        close();
    }
}

void Peer::receivePacket(const Bytes& packet)
{
    const std::optional<Cut> cut = m_station.countPacket();
    if (cut == Cut::Before)
        return close();
    m_station.show(Direction::FromClient, Layer::Tpkt, packet);
    // Set before the packet is handled, so that the request still takes effect but its answers are
    // dropped.
    m_muted = cut.has_value();
    ber::Reader reader(packet);
    reader.take(TpktHeaderSize);
    receiveTpdu(reader);
    if (cut)
        close();
}

void Peer::receiveTpdu(ber::Reader tpdu)
{
    // Copied before the header is consumed, since the size check and the connect handling need the
    // complete TPDU.
    const ber::Reader whole = tpdu;
    ber::Reader header = tpdu.take(tpdu.octet());
    const std::uint8_t code = header.octet() & 0xf0;
    if (code == tpdu::DisconnectRequest)
        return close();
    if (code == tpdu::ConnectRequest && m_phase == Phase::New) {
        // Only the agreed size is taken here; normalAnswer calls the same function again for the
        // TPDU to send.
        m_tpduSize = confirmConnection(whole.bytes(), m_station.settings.tpduSizeCode, m_station.settings.namesTpduSize)
                         .tpduSize;
        m_phase = Phase::Connected;
        return serve(requestFor(Service::Connect, whole.bytes()));
    }
    if (code != tpdu::Data || m_phase == Phase::New)
        throw Malformed("unexpected TPDU");
    if (whole.size() > m_tpduSize)
        noteMalformed("a TPDU is longer than agreed", Outcome::Success);
    append(m_spdu, tpdu.bytes());
    // Fragments gather in m_spdu until one is marked last. The exchange empties it first, so the
    // next unit starts afresh.
    if (header.octet() & tpdu::LastOfUnit)
        receiveSpdu(std::exchange(m_spdu, {}));
}

void Peer::receiveSpdu(const Bytes& unit)
{
    const std::uint8_t code = ber::Reader(unit).octet();
    if (code == spdu::Abort) {
        serve(requestFor(Service::Abort));
    } else if (code == spdu::Connect && m_phase == Phase::Connected) {
        receiveInitiate(unit);
    } else if (code == spdu::Finish && m_phase != Phase::Released) {
        serve(requestFor(Service::Release));
    } else if (associated()) {
        const Bytes pdu = readDataSpdu(ber::Reader(unit), m_contexts);
        m_station.show(Direction::FromClient, Layer::Mms, pdu);
        serve(decodeRequest(pdu));
    } else {
        throw Malformed("an SPDU outside an association");
    }
}

void Peer::receiveInitiate(const Bytes& unit)
{
    constexpr ber::Tag InitiateRequest = ber::group(8);
    const AssociateRequest request = readConnectSpdu(ber::Reader(unit));
    m_station.show(Direction::FromClient, Layer::Mms, request.initiatePdu);
    // Must be stored before serve runs, because the answer is already framed with these contexts.
    m_contexts = request.contexts;
    m_pduSize = m_station.settings.pduSize;
    // A proposal can lower the size but not raise it: a setting of 65000 and a proposal of 8192
    // give 8192.
    if (const auto proposed = ber::Reader(request.initiatePdu).expect(InitiateRequest).optional(ber::field(0)))
        m_pduSize = std::min(m_pduSize, static_cast<std::size_t>(proposed->integer()));
    serve(requestFor(Service::Initiate, request.initiatePdu));
}

// Enters and concludes a journal record at once, without passing through serve, so no rule is
// asked about it.
void Peer::noteMalformed(const std::string& problem, Outcome outcome)
{
    Request request;
    request.association = m_number;
    request.problem = problem;
    m_station.enter(request);
    m_station.conclude(request, outcome);
}

void Peer::sendPdu(const Bytes& pdu)
{
    // carryOut sets this queue and sends its content after the answer.
    if (m_behindAnswer)
        m_behindAnswer->push_back(pdu);
    else
        sendAheadOfAnswer(pdu);
}

void Peer::sendAheadOfAnswer(const Bytes& pdu)
{
    if (!associated() || m_muted)
        return;
    m_station.show(Direction::ToClient, Layer::Mms, pdu);
    sendSpdu(dataSpdu(pdu, m_contexts));
}

void Peer::sendSpdu(const Bytes& unit)
{
    for (Bytes& packet : segment(unit, m_tpduSize))
        sendPacket(std::move(packet));
}

void Peer::sendPacket(Bytes packet)
{
    if (closed() || m_muted)
        return;
    // Outgoing packets advance the same count as incoming ones, so a cut can fall on either.
    const std::optional<Cut> cut = m_station.countPacket();
    if (cut == Cut::Before)
        return close();
    // Taking the truncation clears it, so it applies to one packet only. The minimum keeps resize
    // from padding a shorter packet.
    const auto truncation = std::exchange(m_station.truncation, std::nullopt);
    if (truncation)
        packet.resize(std::min(packet.size(), truncation->keep));
    m_station.show(Direction::ToClient, Layer::Tpkt, packet);
    sendBytes(std::move(packet));
    if (cut || (truncation && truncation->thenDrop))
        close();
}

void Peer::sendBytes(Bytes bytes)
{
    if (closed() || bytes.empty())
        return;
    // Checked before adding, so one packet may cross the limit: with a limit of 1000 and 990
    // pending, 100 more are queued, and the next call closes.
    if (m_pendingOutput > m_station.settings.outputLimit)
        return close();
    m_pendingOutput += bytes.size();
    m_output.push_back(std::move(bytes));
    // Only the first packet in an empty queue needs a wake; later ones join output already
    // announced.
    if (m_output.size() == 1)
        wake();
}

Bytes Peer::takeOutput()
{
    Bytes taken;
    // A pause no longer holds once the peer is closed, so the remaining output can still drain.
    if (m_station.outputPaused && !closed())
        return taken;
    const std::size_t chunk = m_station.settings.outputChunk;
    const std::size_t wanted = chunk == 0 ? m_pendingOutput : std::min(chunk, m_pendingOutput);
    // m_pendingOutput equals the queued bytes less m_frontTaken, so a front packet exists
    // throughout. With a chunk of 100 and packets of 60 and 80, the first call takes 60 and 40,
    // the next the last 40.
    while (taken.size() < wanted) {
        const Bytes& front = m_output.front();
        const std::size_t count = std::min(wanted - taken.size(), front.size() - m_frontTaken);
        taken.insert(taken.end(), front.data() + m_frontTaken, front.data() + m_frontTaken + count);
        m_frontTaken += count;
        if (m_frontTaken == front.size()) {
            m_output.pop_front();
            m_frontTaken = 0;
        }
    }
    m_pendingOutput -= wanted;
    return taken;
}

void Peer::wake() const
{
    if (m_wake)
        m_wake();
}

void Peer::close()
{
    // m_output is left alone, so what was queued before closing can still be fetched.
    m_phase = Phase::Closed;
    m_held.clear();
    m_waiting.clear();
    wake();
}

void Peer::settle()
{
    // The order matters: while associated, the flag is not touched. Clearing it makes a second
    // call do nothing.
    if (associated() || !std::exchange(m_holdsResources, false))
        return;
    // Blocks are told before dataSets is cleared, because they look up association-specific data
    // sets through this peer.
    for (ReportBlock& block : m_station.blocks)
        block.associationEnded(*this);
    for (Control& control : m_station.controls)
        control.associationEnded(*this);
    dataSets.clear();
    openFiles.clear();
    m_held.clear();
    m_waiting.clear();
}

} // namespace sim
