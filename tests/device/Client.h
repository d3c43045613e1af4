/*
 * Plays an MMS client against an association by direct calls, without a socket or a thread.
 * Construction performs the handshake; afterwards each request is wrapped, cut into packets and
 * passed through one exchange, which feeds the association, drains its output and rebuilds the MMS
 * PDUs. The packets of both directions are kept in the order they passed, so a test can have the
 * whole conversation dissected. The device is held by reference and must outlive the client.
 */
#pragma once

#include "tests/support/Packet.h"
#include "tools/ied/Association.h"
#include "tools/ied/Framing.h"
#include "tools/ied/wire/Data.h"

namespace sim {

/// The least client that can question the device, in memory.
class Client {
public:
    explicit Client(Device& device) : m_device(device), m_association(device) { exchange(handshake()); }

    /// The connect request and the Initiate, as TPKTs.
    static Bytes handshake()
    {
        return fromHex("0300000e 09e0 0000 0001 00 c0010d"
                       "03000094 02f080 0d8b 0506130100160102 14020002 c17d"
                       "317b a003800101 a274"
                       "a423 300f020101060452010001300406025101 3010020103060528ca220201300406025101"
                       "614d 304b 020101 a046 6044 a107060528ca220203 be39 2837 06025101 020103 a02e"
                       "a82c 800300fde8 8104 01000000 8204 01000000 830105 a416 800101 810305e100"
                       "820c03ee0800000400000001ed18");
    }

    /// The MMS PDUs that the device sends upon a request.
    std::vector<Bytes> ask(const Bytes& service)
    {
        return exchange(frame(ber::nest(ber::group(0), {ber::integer(ber::Integer, InvokeId), service}), 128));
    }

    std::vector<Bytes> read(const std::string& name) { return ask(ber::element(0xa4, ber::element(0xa1, list(name)))); }

    std::vector<Bytes> write(const std::string& name, const Value& value)
    {
        return ask(ber::nest(0xa5, {list(name), ber::element(0xa0, encodeData(value))}));
    }

    std::vector<Bytes> define(const std::string& name, const std::string& member)
    {
        return ask(ber::nest(0xab, {encodeName(name), list(member)}));
    }

    // Called without a stream, it collects what the device has sent on its own or released since
    // the last call.
    std::vector<Bytes> exchange(const Bytes& stream = {})
    {
        for (const Bytes& packet : split(stream))
            traffic.push_back({::Direction::ToDevice, packet});
        m_association.receive(stream);
        std::vector<Bytes> pdus;
        Bytes unit;
        for (const Bytes& packet : split(m_association.takeOutput())) {
            traffic.push_back({::Direction::FromDevice, packet});
            // Behind the four-byte TPKT header come the length, the TPDU code at 5 and the end
            // mark at 6, so user data starts at 7. Packets of another type, such as the connection
            // confirm, carry no PDU.
            if (packet[5] != tpdu::Data)
                continue;
            unit.insert(unit.end(), packet.begin() + 7, packet.end());
            // A PDU larger than one TPDU arrives in pieces; they are joined until the end mark is
            // seen.
            if (packet[6] != tpdu::LastOfUnit)
                continue;
            // Session units other than data are dropped and do not show up in the result.
            if (unit[0] == spdu::Data)
                pdus.push_back(readDataSpdu(ber::Reader(unit), {}));
            unit.clear();
        }
        return pdus;
    }

    bool closed() const { return m_association.closed(); }

    // The same number serves each request, so tests can compare complete answers byte for byte.
    static constexpr std::uint32_t InvokeId = 7;
    std::vector<Packet> traffic;

private:
    static std::vector<Bytes> split(const Bytes& stream)
    {
        std::vector<Bytes> packets;
        // The loop ends at a length of zero, when no whole packet is left.
        for (ber::Reader rest(stream); const std::size_t length = wholeTpktLength(rest);)
            packets.push_back(rest.take(length).bytes());
        return packets;
    }

    Bytes list(const std::string& name) const { return ber::element(0xa0, encodeVariables({m_device.fullName(name)})); }

    Device& m_device;
    Association m_association;
};

} // namespace sim
