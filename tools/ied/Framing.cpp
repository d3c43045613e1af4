/*
 * Wraps MMS PDUs for the wire and unwraps those of a client, from the responder's side. On the way
 * out a PDU gets its presentation and session layers, is cut into data TPDUs and leaves as TPKTs;
 * on the way in the functions peel off the same layers one at a time. No state is kept here: the
 * TPDU size from confirmConnection and the contexts from readConnectSpdu are the caller's to keep
 * and to pass to the later calls.
 */
#include "tools/ied/Framing.h"

#include <algorithm>

namespace sim {
namespace {

using namespace ber;

constexpr std::uint8_t TpktVersion = 3;
constexpr std::uint8_t TpduSizeParameter = 0xc0;
constexpr int SmallestSizeCode = 7; ///< A TPDU size is two to the power of its code.
// The length octet, the code and the octet that marks the last segment.
constexpr std::size_t DataHeaderSize = 3;

constexpr std::uint8_t ConnectAcceptItem = 5, TransportDisconnect = 17, ProtocolOptions = 19, Requirements = 20,
                       VersionNumber = 22, ReasonCode = 50, UserData = 193, ExtendedUserData = 194;
constexpr std::uint8_t LongSessionLength = 0xff;

// FullyEncodedData and Aare have the same tag value; only the depth at which it stands tells them
// apart.
constexpr Tag FullyEncodedData = 0x61, Aarq = 0x60, Aare = 0x61, Rlre = 0x63, External = 0x28;
constexpr std::string_view AcseSyntax = "52010001", MmsSyntax = "28ca220201", MmsApplication = "28ca220203",
                           BasicEncoding = "5101", GiveTokensAndData = "01000100";

/// An SPDU or one of its parameters: both are a code, a length and the content.
Bytes sessionUnit(std::uint8_t code, const Bytes& content)
{
    // 0xff in the length octet announces a length of two more octets, so 255 itself needs the long
    // form: 254 is written fe, 255 is ff 00 ff and 300 is ff 01 2c.
    if (content.size() < LongSessionLength)
        return join({{code}, bigEndian(content.size(), 1), content});
    return join({{code, LongSessionLength}, bigEndian(content.size(), 2), content});
}

Reader sessionContent(Reader& reader)
{
    const std::size_t length = reader.octet();
    return reader.take(length == LongSessionLength ? reader.bigEndian(2) : length);
}

// Takes the reader by value, so the caller's own position stays. Parameters before the user data
// are skipped whole, by their lengths.
Reader sessionUserData(Reader spdu)
{
    spdu.octet();
    for (Reader parameters = sessionContent(spdu);;) {
        const std::uint8_t code = parameters.octet();
        const Reader content = sessionContent(parameters);
        if (code == UserData || code == ExtendedUserData)
            return content;
    }
}

Bytes presentationData(std::int64_t context, const Bytes& pdu)
{
    return element(FullyEncodedData, nest(Sequence, {integer(Integer, context), element(group(0), pdu)}));
}

Reader readPresentationData(Reader& reader, std::int64_t context)
{
    // The context identifier tells whose PDU this is, ACSE's or MMS's, so it is checked before the
    // content is handed out.
    Reader values = reader.find(FullyEncodedData).expect(Sequence);
    if (values.find(Integer).integer() != context)
        throw Malformed("data in the wrong presentation context");
    return values.expect(group(0));
}

// The client numbers its contexts freely and may list them in any order, so they are recognised by
// their syntax. Other syntaxes are passed over, but both of these must be there.
Contexts readContexts(Reader list)
{
    std::optional<std::int64_t> acse, mms;
    while (!list.atEnd()) {
        Reader definition = list.expect(Sequence);
        const std::int64_t id = definition.expect(Integer).integer();
        const Bytes syntax = definition.expect(ObjectId).bytes();
        if (syntax == fromHex(AcseSyntax))
            acse = id;
        else if (syntax == fromHex(MmsSyntax))
            mms = id;
    }
    if (!acse || !mms)
        throw Malformed("no presentation context for ACSE or MMS");
    return {*acse, *mms};
}

/// The results of both contexts and the AARE, which acceptance and refusal share.
Bytes associateResult(bool accepted, const Bytes& mmsPdu, Contexts contexts)
{
    // Both contexts are accepted even when the association is refused, because the AARE that
    // carries the refusal needs them. As the two results are equal, their order does not matter.
    const Bytes contextAccepted = nest(Sequence, {integer(field(0), 0), element(field(1), fromHex(BasicEncoding))});
    // Serves twice below, as the result and as its diagnostic from the service user: 0 and 0 to
    // accept, 1 and 1 to refuse.
    const Bytes result = integer(Integer, accepted ? 0 : 1);
    const Bytes aare =
        nest(Aare, {element(group(1), element(ObjectId, fromHex(MmsApplication))), element(group(2), result),
                    element(group(3), element(group(1), result)),
                    element(group(30), nest(External, {integer(Integer, contexts.mms), element(group(0), mmsPdu)}))});
    return join({nest(group(5), {contextAccepted, contextAccepted}), presentationData(contexts.acse, aare)});
}

} // namespace

Bytes frame(const Bytes& mmsPdu, std::size_t tpduSize, Contexts contexts)
{
    Bytes stream;
    for (const Bytes& packet : segment(dataSpdu(mmsPdu, contexts), tpduSize))
        append(stream, packet);
    return stream;
}

Bytes tpkt(const Bytes& tpdu)
{
    // The length counts the header too: a TPDU of 10 octets gives 03 00 00 0e.
    return join({{TpktVersion, 0}, bigEndian(tpdu.size() + TpktHeaderSize, 2), tpdu});
}

// Only looks at a copy of the reader, so the caller still has to take the packet from its buffer.
std::size_t wholeTpktLength(Reader stream)
{
    const std::size_t available = stream.size();
    if (available < TpktHeaderSize)
        return 0;
    const std::uint8_t version = stream.take(2).octet();
    const std::size_t length = stream.bigEndian(2);
    // Tested as soon as the header is there, so a wrong stream fails at once and does not wait for
    // a body. The shortest length let through is 7.
    if (version != TpktVersion || length < TpktHeaderSize + DataHeaderSize)
        throw Malformed("not a TPKT");
    return length <= available ? length : 0;
}

std::vector<Bytes> segment(const Bytes& spdu, std::size_t tpduSize)
{
    std::vector<Bytes> packets;
    for (Reader rest(spdu); !rest.atEnd();) {
        // The size includes the data header, so it must be larger than 3. With 1024, an SPDU of
        // 2500 octets is cut into 1021, 1021 and 458. An empty SPDU gives no packet.
        const Reader part = rest.take(std::min(rest.size(), tpduSize - DataHeaderSize));
        // The length octet does not count itself, hence 2. The rest is tested after the part has
        // been taken, so the mark falls on the final segment alone.
        const Bytes header{DataHeaderSize - 1, tpdu::Data, rest.atEnd() ? tpdu::LastOfUnit : std::uint8_t{0}};
        packets.push_back(tpkt(join({header, part.bytes()})));
    }
    return packets;
}

ConnectConfirm confirmConnection(const Bytes& requestTpdu, int largestSizeCode, bool namesSize)
{
    constexpr unsigned OwnReference = 1;
    Reader whole(requestTpdu);
    Reader request = whole.take(whole.octet());
    request.take(3); // The code and the destination reference.
    const Bytes callerReference = request.take(2).bytes();
    request.octet(); // The class.

    // Holds if the client names no size: 128 octets, and the confirm then names none either.
    int sizeCode = SmallestSizeCode;
    Bytes parameters;
    while (!request.atEnd()) {
        const std::uint8_t code = request.octet();
        Reader content = request.take(request.octet());
        Bytes answer = content.bytes();
        if (code == TpduSizeParameter) {
            // The content has been taken already, so the loop goes on with the next parameter.
            if (!namesSize)
                continue;
            // The smaller of both sizes, but not below 128 octets: a client's 10 against 13 here
            // gives 10, thus 1024 octets. Parameters other than the size are returned as they
            // came.
            sizeCode = std::max(SmallestSizeCode, std::min<int>(content.octet(), largestSizeCode));
            answer = bigEndian(sizeCode, 1);
        }
        append(parameters, join({{code}, bigEndian(answer.size(), 1), answer}));
    }
    // The caller's reference comes back as the destination, which lets the client match the
    // confirm to its request.
    const Bytes header = join({{tpdu::ConnectConfirm}, callerReference, bigEndian(OwnReference, 2), {0}, parameters});
    return {join({bigEndian(header.size(), 1), header}), std::size_t{1} << sizeCode};
}

AssociateRequest readConnectSpdu(Reader spdu)
{
    Reader parameters = sessionUserData(spdu).expect(Set).find(group(2));
    // The contexts must be known first, since the AARQ is accepted only in the one that the client
    // chose for ACSE.
    const Contexts contexts = readContexts(parameters.find(group(4)));
    Reader aarq = readPresentationData(parameters, contexts.acse).expect(Aarq);
    return {contexts, aarq.find(group(30)).expect(External).find(group(0)).bytes()};
}

Bytes readDataSpdu(Reader spdu, Contexts contexts)
{
    // Two SPDUs without parameters, Give Tokens and Data Transfer, precede the user data. Any
    // other start is refused.
    const Bytes header = fromHex(GiveTokensAndData);
    if (spdu.take(header.size()).bytes() != header)
        throw Malformed("not a data SPDU");
    return readPresentationData(spdu, contexts.mms).bytes();
}

Bytes acceptSpdu(const Bytes& mmsPdu, Contexts contexts)
{
    constexpr std::uint8_t Version2 = 2, Duplex = 2, NormalMode = 1;
    const Bytes selector = element(field(3), bigEndian(1, 4));
    // Built from the inside out: the MMS PDU in the AARE, that in the presentation accept, and
    // that in turn in the user data of the session accept.
    const Bytes accept = nest(Set, {element(group(0), integer(field(0), NormalMode)),
                                    nest(group(2), {selector, associateResult(true, mmsPdu, contexts)})});
    const Bytes item = join({sessionUnit(ProtocolOptions, {0}), sessionUnit(VersionNumber, {Version2})});
    return sessionUnit(spdu::Accept, join({sessionUnit(ConnectAcceptItem, item), sessionUnit(Requirements, {0, Duplex}),
                                           sessionUnit(UserData, accept)}));
}

Bytes refuseSpdu(const Bytes& mmsPdu, Contexts contexts)
{
    constexpr std::uint8_t Released = 1, RejectedByUser = 2;
    // The reason code is followed by the presentation refusal in the same parameter, so the client
    // still receives the MMS PDU that explains it.
    const Bytes reason = join({{RejectedByUser}, element(Sequence, associateResult(false, mmsPdu, contexts))});
    return sessionUnit(spdu::Refuse,
                       join({sessionUnit(TransportDisconnect, {Released}), sessionUnit(ReasonCode, reason)}));
}

Bytes dataSpdu(const Bytes& mmsPdu, Contexts contexts)
{
    return join({fromHex(GiveTokensAndData), presentationData(contexts.mms, mmsPdu)});
}

Bytes disconnectSpdu(Contexts contexts)
{
    // A release belongs to ACSE and so goes out in its context, not in that of MMS.
    const Bytes normalRelease = element(Rlre, integer(field(0), 0));
    return sessionUnit(spdu::Disconnect, sessionUnit(UserData, presentationData(contexts.acse, normalRelease)));
}

} // namespace sim
