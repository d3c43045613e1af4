// A device's stream of bytes into the stack, from the connection confirm on.

#include "asn1/Mms.h"
#include "core/Resources.h"
#include "core/USockInfo.h"
#include "fuzz/Bay.h"
#include "fuzz/DeviceRequests.h"
#include "osi/ProtocolParamHolder.h"
#include "osi/ProtocolStack.h"
#include "tools/ied/Framing.h"
#include "tools/ied/wire/Ber.h"

namespace fuzz {

namespace {

constexpr size_t TpktHeaderSize = 4;

const Bytes InitiateRequestPdu = {0xa8, 0x26, 0x80, 0x03, 0x00, 0xfd, 0xe8, 0x81, 0x01, 0x05, 0x82, 0x01, 0x05, 0x83,
                                  0x01, 0x05, 0xa4, 0x16, 0x80, 0x01, 0x01, 0x81, 0x03, 0x05, 0xfb, 0x00, 0x82, 0x0c,
                                  0x03, 0x4e, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};

const Bytes AbortSpdu = {0x19, 0x15, 0x11, 0x01, 0x03, 0xc1, 0x10, 0xa0, 0x0e, 0x61, 0x0c, 0x30,
                         0x0a, 0x02, 0x01, 0x01, 0xa0, 0x05, 0x64, 0x03, 0x80, 0x01, 0x00};

/// The first packets of a healthy connection, in one direction.
Bytes stream(sim::Direction wanted, int tpduSizeCode, sim::Admission admission = sim::Admission::Accept)
{
    constexpr int Packets = 8;
    Bay bay;
    Bytes bytes;
    int packets = 0;
    bay.device.configure([&](sim::Settings& settings) {
        settings.tpduSizeCode = tpduSizeCode;
        settings.admission = admission;
    });
    bay.device.setTap([&](sim::Direction direction, sim::Layer layer, const Bytes& packet) {
        if (direction == wanted && layer == sim::Layer::Tpkt && ++packets <= Packets)
            bytes.insert(bytes.end(), packet.begin(), packet.end());
    });
    bay.runProcedure();
    return bytes;
}

Bytes endedBy(Bytes bytes, const Bytes& spdu)
{
    for (const Bytes& packet : sim::segment(spdu, spdu.size() + TpktHeaderSize))
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    return bytes;
}

/// Data SPDUs of the other forms of presentation data that a peer may send: with its transfer syntax named, which the
/// plain reader passes over, and with a second PDV list or octet-aligned, which it leaves to the codec.
std::vector<Bytes> otherFormsOf(const Bytes& mmsPdu)
{
    using namespace sim::ber;
    constexpr size_t SessionHeaderSize = 4; // Give tokens and data transfer, two octets each.
    constexpr Tag FullyEncodedData = 0x61;
    const std::int64_t mms = sim::Contexts().mms;
    const Bytes basicEncoding = element(ObjectId, sim::fromHex("5101")); // {2 1 1}
    const auto list = [&](Tag form) { return nest(Sequence, {integer(Integer, mms), element(form, mmsPdu)}); };
    const Bytes forms[] = {
        element(FullyEncodedData, nest(Sequence, {basicEncoding, integer(Integer, mms), element(group(0), mmsPdu)})),
        nest(FullyEncodedData, {list(group(0)), list(group(0))}), element(FullyEncodedData, list(field(1)))};
    const Bytes plain = sim::dataSpdu(mmsPdu, {});
    std::vector<Bytes> spdus;
    for (const Bytes& form : forms)
        spdus.push_back(sim::join({Bytes(plain.begin(), plain.begin() + SessionHeaderSize), form}));
    return spdus;
}

void drain(ProtocolStack& stack)
{
    MyBuf buffer{16};
    while (stack.OutgoingBuferGetReady())
        stack.GetOutgoingPDU(buffer);
    while (stack.IngoingBuferGetReady()) {
        stack.GetIngoingPDU(buffer);
        const Bytes pdu(buffer.Data(), buffer.Data() + buffer.Length()); // A copy, so that a read past it shows.
        // As the line does: a request of a service that the decoder does not know is rejected by its invoke id.
        if (!decodeBer<MMSpdu>(pdu.data(), pdu.size()).value)
            decodeBer<RequestHead>(pdu.data(), pdu.size());
    }
}

void feed(ProtocolStack& stack, const Bytes& input)
{
    static const MmsPduPtr initiate = decodeBer<MMSpdu>(InitiateRequestPdu.data(), InitiateRequestPdu.size()).value;
    drain(stack);
    for (size_t at = 0; at + TpktHeaderSize <= input.size();) {
        const size_t length = std::clamp<size_t>(input[at + 2] << 8 | input[at + 3], TpktHeaderSize, input.size() - at);
        const Bytes packet(input.data() + at, input.data() + at + length); // A copy, so that a read past it shows.
        const bool connecting = stack.GetCurrentState() == StackStatus::CON_REQ_TRANS;
        stack.AcceptIngoingPDU(packet.data(), packet.size());
        if (connecting && stack.GetCurrentState() == StackStatus::CON_EST_TRANS)
            stack.AcceptOutgoingPDU(*initiate, PduKind::INITREQ);
        drain(stack);
        at += length;
    }
}

} // namespace

std::vector<Bytes> seeds()
{
    using sim::Direction;
    constexpr int Smallest = 7, Largest = 13;
    const Bytes healthy = stream(Direction::ToClient, Largest);
    std::vector<Bytes> inputs = {healthy,
                                 endedBy(healthy, AbortSpdu),
                                 endedBy(healthy, sim::disconnectSpdu({})),
                                 stream(Direction::ToClient, Smallest),
                                 stream(Direction::ToClient, Largest, sim::Admission::Refuse),
                                 stream(Direction::FromClient, Largest)};
    const std::vector<Bytes> requests = deviceRequests();
    for (const Bytes& request : requests)
        inputs.push_back(endedBy(healthy, sim::dataSpdu(request, {})));
    for (const Bytes& spdu : otherFormsOf(requests.front()))
        inputs.push_back(endedBy(healthy, spdu));
    return inputs;
}

void run(const Bytes& input)
{
    static ProtocolStack stack = [] {
        setProtocolParams(readResource(ProtocolParamsResource).value());
        return ProtocolStack();
    }();
    for (const bool initiator : {true, false}) {
        stack.ResetStack();
        if (initiator)
            stack.AcceptUpperEvent(StackEvent::TCONreq);
        feed(stack, input);
    }
}

} // namespace fuzz
