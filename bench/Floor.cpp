/*
 * Measures how much thread time it takes just to receive reports and look at them, either with the
 * full codec or by stepping over the BER elements. The constructor connects a plain socket to the
 * object's own device server and starts a reader thread. timeFor lets the device send prepared
 * bytes and waits until the reader has counted every report. The reader cuts the stream into
 * TPKTs, joins their data into units and counts a unit only if the look at it succeeds.
 */
#include "bench/Floor.h"

#include "asn1/Mms.h"
#include "tools/ied/Framing.h"

#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>

namespace bench {

namespace {

// A TPKT length has 16 bits, so at most 65535. An incomplete packet therefore leaves at least one
// byte free, and recv is not called with a size of zero, whose result would end the loop.
constexpr size_t BufferSize = 1 << 16;
// Offsets in a TPKT that holds a data TPDU.
constexpr size_t EndMarkAt = 6;
constexpr size_t DataAt = 7;
// Give tokens and data transfer, each without parameters, in front of the presentation PDU.
constexpr size_t SessionHeader = 4;

// Big-endian and including the header: the bytes 0x01 0x2c mean 300. Four bytes must have arrived.
size_t packetLength(const uint8_t* packet)
{
    return packet[2] << 8 | packet[3];
}

/// Decodes the presentation PDU, then the MMS PDU that it carries.
bool decodes(const uint8_t* ppdu, size_t size)
{
    const auto outer = decodeBer<CPC_type_t>(ppdu, size);
    if (!outer.value || outer.value->present != User_data_PR_fully_encoded_data)
        return false;
    // A view into outer, which has to live until the MMS PDU inside it is decoded.
    const auto lists = itemsOf(outer.value->choice.fully_encoded_data);
    if (lists.empty() || lists[0].presentation_data_values.present != PDV_values_PR_single_ASN1_type)
        return false;
    const ANY_t& mms = lists[0].presentation_data_values.choice.single_ASN1_type;
    return decodeBer<MMSpdu>(mms.buf, static_cast<size_t>(mms.size)).value != nullptr;
}

/// Steps over one element, and into it if it is constructed; false when a length leaves its end.
bool walkElement(const uint8_t*& at, const uint8_t* end)
{
    constexpr uint8_t Constructed = 0x20;
    constexpr uint8_t LongTag = 0x1f;
    constexpr uint8_t LongLength = 0x80;
    constexpr uint8_t MostLengthOctets = 4;
    if (end - at < 2)
        return false;
    const bool constructed = *at & Constructed;
    // Five set bits announce a tag number in the following octets, the last of which has its top
    // bit clear.
    if ((*at++ & LongTag) == LongTag)
        while (at < end && *at++ & LongLength)
            ;
    if (at == end)
        return false;
    size_t length = *at++;
    // 0x82 0x01 0x2c means two length octets and a length of 300. 0x80, the indefinite form, has
    // no octets to read and is refused.
    if (length & LongLength) {
        const size_t octets = length & ~size_t{LongLength};
        if (octets == 0 || octets > MostLengthOctets || static_cast<size_t>(end - at) < octets)
            return false;
        length = 0;
        for (const uint8_t* const lengthEnd = at + octets; at != lengthEnd; ++at)
            length = length << 8 | *at;
    }
    if (static_cast<size_t>(end - at) < length)
        return false;
    const uint8_t* const contentEnd = at + length;
    // Children are bounded by their parent's end, not by that of the buffer. The content of a
    // primitive element is skipped unread.
    while (constructed && at < contentEnd)
        if (!walkElement(at, contentEnd))
            return false;
    at = contentEnd;
    return true;
}

// The outermost element must fill the bytes exactly, whereas decodeBer ignores what follows it.
bool walks(const uint8_t* ppdu, size_t size)
{
    const uint8_t* at = ppdu;
    return walkElement(at, ppdu + size) && at == ppdu + size;
}

} // namespace

Floor::Floor(Look look) : m_look(look), m_socket(socket(AF_INET, SOCK_STREAM, 0))
{
    const sockaddr_in address{AF_INET, htons(m_server.port()), {htonl(INADDR_LOOPBACK)}, {}};
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::system_error(errno, std::generic_category(), "connect");
    // connect can return before the server has taken the connection, and timeFor needs the device
    // to have it.
    await("the floor's connection", [&] { return m_device.counters().connections > 0; });
    m_thread = std::thread([this] { read(); });
}

Floor::~Floor()
{
    // Wakes the reader from recv, which then returns zero and ends its loop; without this the join
    // would wait forever.
    shutdown(m_socket, SHUT_RDWR);
    m_thread.join();
}

double Floor::timeFor(const Traffic& traffic)
{
    // Taken before sending, because the reader may count the first report at once.
    const uint64_t wanted = m_looked + traffic.reports;
    const double before = threadTime(m_thread);
    m_device.sendBytes(traffic.bytes);
    await("the floor to look at its reports", [&] { return m_looked == wanted; });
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
        // The start of an incomplete packet moves to the front, where the next recv continues it.
        // Of 700 bytes with packets of 300, two are taken and 100 stay.
        std::memmove(buffer.data(), next, held);
    }
}

void Floor::takePacket(const uint8_t* packet, size_t length)
{
    m_unit.insert(m_unit.end(), packet + DataAt, packet + length);
    // Until the last TPDU of a unit arrives, its data only gathers in m_unit.
    if (!(packet[EndMarkAt] & sim::tpdu::LastOfUnit))
        return;
    const uint8_t* const ppdu = m_unit.data() + SessionHeader;
    // A unit shorter than the session header gets size 0 instead of wrapping around, and is not
    // counted.
    const size_t size = m_unit.size() - std::min(m_unit.size(), SessionHeader);
    const bool looked = size > 0 && (m_look == Look::Codec ? decodes(ppdu, size) : walks(ppdu, size));
    m_unit.clear();
    m_looked += looked ? 1 : 0;
}

} // namespace bench
