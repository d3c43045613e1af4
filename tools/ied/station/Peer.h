#pragma once

#include "tools/ied/Device.h"
#include "tools/ied/Framing.h"
#include "tools/ied/station/Model.h"

#include <deque>

namespace sim {

/// What the device sends upon a request, and what the journal says of it.
using Answer = std::pair<Bytes, Outcome>;

/// The device's side of one connection.
class Peer {
public:
    struct OpenFile {
        std::string content;
        std::size_t position;
    };

    Peer(Station& station, int number, std::function<void()> wake)
        : m_station(station), m_number(number), m_wake(std::move(wake))
    {
    }

    int number() const { return m_number; }
    bool associated() const { return m_phase == Phase::Associated; }
    bool closed() const { return m_phase == Phase::Closed; }
    std::size_t pduSize() const { return m_pduSize; }
    std::size_t pendingOutput() const { return m_pendingOutput; }
    std::size_t heldRequests() const { return m_held.size(); }

    void receive(const std::uint8_t* data, std::size_t size);
    /// All held requests, or the oldest only.
    void releaseHeld(bool oldestOnly = false);
    /// Serves the requests whose turn has come (Settings::serviceTime), and tells when the next one's comes.
    std::optional<std::chrono::steady_clock::time_point> serveWaiting(std::chrono::steady_clock::time_point now);
    /// While a request is carried out, the PDU waits for the answer to that request.
    void sendPdu(const Bytes& pdu);
    void sendAheadOfAnswer(const Bytes& pdu);
    void sendBytes(Bytes bytes);
    Bytes takeOutput();
    void wake() const;
    /// Only marks the end, so that it is safe at any point; settle() does the rest.
    void close();
    /// Gives up what an association that has ended still holds.
    void settle();

    DataSets dataSets;
    std::map<std::int64_t, OpenFile> openFiles;

private:
    enum class Phase { New, Connected, Associated, Released, Closed };

    void receivePacket(const Bytes& packet);
    void receiveTpdu(ber::Reader tpdu);
    void receiveSpdu(const Bytes& spdu);
    void receiveInitiate(const Bytes& spdu);
    void noteMalformed(const std::string& problem, Outcome outcome);

    void serve(Request request);
    void serveNow(Request& request);
    /// Whether the request waits for its turn, as Settings::serviceTime says.
    bool waitsItsTurn(const Request& request) const;
    void awaitTurn(Request request);
    Outcome react(const Request& request, const Reaction& reaction);
    Outcome carryOut(const Request& request, const Reaction::Transformer& transformer);
    Answer normalAnswer(const Request& request);
    Answer associate();
    void sendAnswer(const Request& request, const Bytes& answer);
    void sendSpdu(const Bytes& spdu);
    void sendPacket(Bytes packet);

    Station& m_station;
    int m_number;
    std::function<void()> m_wake;
    Phase m_phase = Phase::New;
    bool m_holdsResources = false; ///< It has been associated, and is not settled yet.
    bool m_muted = false;          ///< The connection is cut after this packet, so nothing more is sent.
    std::size_t m_tpduSize = 0;
    std::size_t m_pduSize = 0;
    Contexts m_contexts;
    Bytes m_input;
    Bytes m_spdu;
    std::deque<Bytes> m_output;
    std::size_t m_frontTaken = 0; ///< The bytes of the first packet in m_output that have left.
    std::size_t m_pendingOutput = 0;
    std::optional<std::vector<Bytes>> m_behindAnswer; ///< Set while a request is carried out.
    std::vector<Request> m_held;
    struct Waiting {
        std::chrono::steady_clock::time_point due;
        Request request;
    };
    std::deque<Waiting> m_waiting; ///< In order of arrival, for their turn.
};

} // namespace sim
