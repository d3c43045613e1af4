/*
 * Drives two protocol stacks against each other in memory. A Peer wraps one stack and drains its
 * queues into byte vectors, and StackTest walks a client and a device through connect, confirm,
 * Initiate request and response. What one peer's send() returns has to be handed to the other's
 * receive(), so a test can drop, repeat or replace packets on the way. The free functions build
 * the BER values and TPKTs for that.
 */
#pragma once

#include "asn1/Mms.h"
#include "core/Resources.h"
#include "core/USockInfo.h"
#include "osi/ProtocolParamHolder.h"
#include "osi/ProtocolStack.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes front, const Bytes& back)
{
    std::copy(back.begin(), back.end(), std::back_inserter(front));
    return front;
}

inline MmsPduPtr mms(const Bytes& bytes)
{
    return decodeBer<MMSpdu>(bytes.data(), bytes.size()).value;
}

/// Proposes PDUs of 65000 bytes.
inline const Bytes InitiateRequestBytes =
    fromHex("a826 800300fde8 810105 820105 830105 a416 800101 810305fb00 820c034e1c000000000000000100");
// Differs from the request in its tag alone, a9 instead of a8.
inline const Bytes InitiateResponseBytes =
    fromHex("a926 800300fde8 810105 820105 830105 a416 800101 810305fb00 820c034e1c000000000000000100");
inline const Bytes ConcludeRequestBytes = fromHex("8b00");

/// A BER value with a length of two bytes.
inline Bytes ber(const char* tag, const Bytes& contents)
{
    // 0x82 announces two length bytes, high byte first: contents of 300 bytes give 82 01 2c. More
    // than 65535 bytes do not fit.
    return fromHex(tag) + Bytes{0x82, uint8_t(contents.size() >> 8), uint8_t(contents.size())} + contents;
}

/// A FileRead response of that many bytes, at least 300.
inline Bytes mmsOfSize(size_t size)
{
    // The headers take 16 bytes: 4 for a1, 3 for the integer 020107, 5 for bf49 and 4 for 80. A
    // size of 300 leaves 284 bytes of content, so two length bytes are the shortest form at each
    // level.
    Bytes content(size - 16);
    // The pattern repeats after 251 bytes, which divides none of the segment payloads 1018, 506,
    // 250 and 122, so swapped neighbours show up in a comparison.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = uint8_t(i % 251);
    return ber("a1", fromHex("020107") + ber("bf49", ber("80", content)));
}

inline Bytes dataTpkt(const Bytes& payload, bool last = true)
{
    // The length covers the whole TPKT: a payload of 993 bytes gives 1000, or 03 e8. With `last`
    // false the receiver has to wait for more.
    const size_t length = payload.size() + 7;
    return Bytes{3, 0, uint8_t(length >> 8), uint8_t(length), 2, 0xF0, uint8_t(last ? 0x80 : 0)} + payload;
}

inline Bytes confirmWithSizeCode(uint8_t code)
{
    // The appended code is the 22nd byte, which the length 0x16 already counts.
    return fromHex("03000016 11d0 0001 0002 00 c1020001 c2020001 c001") + Bytes{code};
}

/// A connection confirm that names no TPDU size, which leaves it at 128 octets.
inline const Bytes ConfirmWithoutSize = fromHex("03000013 0ed0 0001 0002 00 c1020001 c2020001");

/// A stack that takes and gives plain byte vectors.
struct Peer {
    void receive(const Bytes& tpkt) { stack.AcceptIngoingPDU(tpkt.data(), tpkt.size()); }
    void receive(const std::vector<Bytes>& tpkts)
    {
        for (const Bytes& tpkt : tpkts)
            receive(tpkt);
    }

    std::vector<Bytes> delivered()
    {
        std::vector<Bytes> pdus;
        while (stack.IngoingBuferGetReady())
            pdus.push_back(contents(stack.GetIngoingPDU(buffer)));
        return pdus;
    }

    std::vector<Bytes> outgoing()
    {
        std::vector<Bytes> tpkts;
        while (stack.OutgoingBuferGetReady())
            tpkts.push_back(contents(stack.GetOutgoingPDU(buffer)));
        return tpkts;
    }

    std::vector<Bytes> send(const Bytes& pdu, PduKind kind = PduKind::DATA)
    {
        stack.AcceptOutgoingPDU(*mms(pdu), kind);
        // Gives all that waits in the queue, including TPKTs left from before this call.
        return outgoing();
    }

    std::vector<Bytes> connect()
    {
        stack.ResetStack();
        stack.AcceptUpperEvent(StackEvent::TCONreq);
        return outgoing();
    }

    StackStatus status() const { return stack.GetCurrentState(); }

    Bytes contents(int length) const
    {
        // A length that disagrees with the buffer, such as -1, fails the test without stopping it.
        // The bytes are copied because the next PDU goes into the same buffer.
        EXPECT_EQ(length, buffer.Length());
        return {buffer.Data(), buffer.Data() + buffer.Length()};
    }

    ProtocolStack stack;
    MyBuf buffer{16};
};

struct BuiltInParams {
    BuiltInParams() { setProtocolParams(readResource(ProtocolParamsResource).value()); }
};

// Bases are built from left to right and before the members, so the protocol parameters are set by
// the time the two stacks are constructed.
class StackTest : private BuiltInParams, public testing::Test {
protected:
    /// Runs the connect sequence up to the device's AC and returns that.
    std::vector<Bytes> awaitAccept(const Bytes& request = InitiateRequestBytes, uint8_t sizeCode = 10)
    {
        device.stack.ResetStack();
        device.receive(client.connect());
        // The device's own confirm is thrown away, or it would come out in front of the Initiate
        // response. The client gets a handmade one instead, so `sizeCode` reaches the client
        // alone; the device knows just the size in the connect request.
        device.outgoing();
        client.receive(confirmWithSizeCode(sizeCode));
        device.receive(client.send(request, PduKind::INITREQ));
        EXPECT_THAT(device.delivered(), testing::ElementsAre(request));
        return device.send(InitiateResponseBytes, PduKind::INITRESP);
    }

    void associate(const Bytes& request = InitiateRequestBytes, uint8_t sizeCode = 10)
    {
        client.receive(awaitAccept(request, sizeCode));
        // A PDU left over from an earlier session would fail here.
        EXPECT_THAT(client.delivered(), testing::ElementsAre(InitiateResponseBytes));
        EXPECT_EQ(client.status(), StackStatus::DATA_TRANS);
    }

    Peer client;
    Peer device;
};
