#include "bench/Floor.h"

#include "asn1/Mms.h"
#include "tools/ied/Framing.h"

#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>

namespace bench {

namespace {

constexpr size_t BufferSize = 1 << 16;
// Offsets in a TPKT that holds a data TPDU.
constexpr size_t EndMarkAt = 6;
constexpr size_t DataAt = 7;

size_t packetLength(const uint8_t* packet)
{
    return packet[2] << 8 | packet[3];
}

/// Steps over the tag and the length of a BER element.
const uint8_t* contentOf(const uint8_t* element)
{
    return element + 2 + (element[1] & 0x80 ? element[1] & 0x7f : 0);
}

/// Steps over the session and presentation headers without checking them.
const uint8_t* mmsPduOf(const uint8_t* spdu)
{
    constexpr size_t SessionHeader = 4;
    constexpr size_t ContextIdentifier = 3;
    return contentOf(contentOf(contentOf(spdu + SessionHeader)) + ContextIdentifier);
}

} // namespace

Floor::Floor() : m_socket(socket(AF_INET, SOCK_STREAM, 0))
{
    const sockaddr_in address{AF_INET, htons(m_server.port()), {htonl(INADDR_LOOPBACK)}, {}};
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::system_error(errno, std::generic_category(), "connect");
    await("the floor's connection", [&] { return m_device.counters().connections > 0; });
    m_thread = std::thread([this] { read(); });
}

Floor::~Floor()
{
    shutdown(m_socket, SHUT_RDWR);
    m_thread.join();
}

double Floor::timeFor(const Traffic& traffic)
{
    const uint64_t wanted = m_decoded + traffic.reports;
    const double before = threadTime(m_thread);
    m_device.sendBytes(traffic.bytes);
    await("the floor to decode its reports", [&] { return m_decoded == wanted; });
    return threadTime(m_thread) - before;
}

void Floor::read()
{
    sim::Bytes buffer(BufferSize);
    size_t held = 0;
    for (ssize_t count = 0; (count = recv(m_socket, &buffer[held], BufferSize - held, 0)) > 0;) {
        const uint8_t* next = buffer.data();
        for (held += count; held >= sim::TpktHeaderSize && held >= packetLength(next);) {
            const size_t length = packetLength(next);
            takePacket(next, length);
            next += length;
            held -= length;
        }
        std::memmove(buffer.data(), next, held);
    }
}

void Floor::takePacket(const uint8_t* packet, size_t length)
{
    m_unit.insert(m_unit.end(), packet + DataAt, packet + length);
    if (!(packet[EndMarkAt] & sim::tpdu::LastOfUnit))
        return;
    const uint8_t* const pdu = mmsPduOf(m_unit.data());
    const bool decoded = decodeBer<MMSpdu>(pdu, m_unit.data() + m_unit.size() - pdu).value != nullptr;
    m_unit.clear();
    m_decoded += decoded ? 1 : 0;
}

} // namespace bench
