/*
 * Checks how the stack cuts an MMS PDU into TPKTs and joins them again, by passing segments
 * between a client and a device. associate() sets up a session with a chosen TPDU size code,
 * payloadsOf() turns the cut into a list of lengths, and delivered() shows whether the bytes came
 * through whole. A lowered size outlives a reconnect, so the order of the associate() calls within
 * a test matters.
 */
#include "tests/osi/StackFixture.h"

using namespace testing;

namespace {

using Segmentation = StackTest;

/// What session and presentation put in front of an MMS PDU of 256 bytes or more.
constexpr size_t UpperHeaders = 19;

std::vector<size_t> payloadsOf(const std::vector<Bytes>& tpkts)
{
    std::vector<size_t> payloads;
    for (const Bytes& tpkt : tpkts) {
        EXPECT_EQ(Uchar2Short(&tpkt[2]), tpkt.size());
        // The end mark 0x80 may stand on the last TPKT alone. The loop variable refers into the
        // vector, so comparing addresses finds the last one even when two TPKTs hold equal bytes.
        EXPECT_EQ(tpkt[6], &tpkt == &tpkts.back() ? 0x80 : 0);
        // Four bytes of TPKT header and three of data TPDU header come off.
        payloads.push_back(tpkt.size() - 7);
    }
    return payloads;
}

} // namespace

TEST_F(Segmentation, SegmentsFitTheAgreedSize)
{
    // The rows share one stack, whose size code only ever goes down.
    const struct {
        uint8_t sizeCode;
        size_t length;
        std::vector<size_t> payloads;
    } cases[] = {
        {10, 1018, {1018}},   {10, 1019, {1018, 1}},    {11, 3054, {1018, 1018, 1018}},
        {6, 1019, {1018, 1}}, {9, 1019, {506, 506, 7}}, {8, 500, {250, 250}},
    };
    // In these rows code n allows payloads of 2^n - 6 bytes: 1018 for 10, 506 for 9, 250 for 8.
    // Codes 11 and 6 leave the 1018 of the first rows unchanged, so moving the row with 9 forward
    // would upset those behind it.
    for (const auto& row : cases) {
        associate(InitiateRequestBytes, row.sizeCode);
        const Bytes pdu = mmsOfSize(row.length - UpperHeaders);
        const auto tpkts = client.send(pdu);
        EXPECT_EQ(payloadsOf(tpkts), row.payloads) << int(row.sizeCode);
        device.receive(tpkts);
        EXPECT_THAT(device.delivered(), ElementsAre(pdu));
    }
    // A connect request ends with the size code, here the lowest that the rows agreed on.
    EXPECT_EQ(client.connect().at(0).back(), 8);
}

TEST_F(Segmentation, APduAsLargeAsProposedArrivesWholeInTheSmallestSegments)
{
    associate(InitiateRequestBytes, 7);
    associate(); // the device learns the lowered size from this request
    const Bytes pdu = mmsOfSize(65000);
    const auto tpkts = device.send(pdu);
    EXPECT_THAT(payloadsOf(tpkts), Each(Le(122u)));

    client.receive(tpkts);
    EXPECT_TRUE(client.delivered() == std::vector<Bytes>{pdu});
}

TEST_F(Segmentation, AConnectPacketWithoutASizeMeansTpdusOf128Octets)
{
    device.stack.ResetStack();
    device.receive(fromHex("03000013 0ee0 0000 0001 00 c1020001 c2020001"));
    const auto confirm = device.outgoing();
    ASSERT_THAT(confirm, SizeIs(1));
    // The answer is 22 bytes against the request's 19, since it names the size: c0 01 07, and 2^7
    // is 128.
    EXPECT_THAT(toHex(confirm[0]), MatchesRegex("03 00 00 16 11 d0 00 01 .. .. 00 c1 02 .. .. c2 02 .. .. c0 01 07"));

    client.connect();
    client.receive(ConfirmWithoutSize);
    EXPECT_EQ(client.status(), StackStatus::CON_EST_TRANS);
    const auto connect = client.send(InitiateRequestBytes, PduKind::INITREQ);
    // The limit holds before the association exists, so even the Initiate request has to be split.
    EXPECT_THAT(payloadsOf(connect), AllOf(SizeIs(Gt(1u)), Each(Le(122u))));
    device.receive(connect);
    EXPECT_THAT(device.delivered(), ElementsAre(InitiateRequestBytes));
    client.receive(device.send(InitiateResponseBytes, PduKind::INITRESP));
    EXPECT_THAT(client.delivered(), ElementsAre(InitiateResponseBytes));
    EXPECT_EQ(client.status(), StackStatus::DATA_TRANS);

    const Bytes pdu = mmsOfSize(1000);
    const auto tpkts = client.send(pdu);
    EXPECT_THAT(payloadsOf(tpkts), Each(Le(122u)));
    device.receive(tpkts);
    EXPECT_THAT(device.delivered(), ElementsAre(pdu));
}

TEST_F(Segmentation, EndlessSegmentsCloseTheStack)
{
    const struct {
        size_t proposed; ///< 0 keeps that of the Initiate request.
        size_t payload;
        size_t limit;
    } cases[] = {{0, 993, 130000}, {0, 0, 130000}, {1000, 1017, 65536}};

    for (const auto& row : cases) {
        associate();
        if (row.proposed)
            client.stack.SetProposedPduSize(row.proposed);
        const Bytes segment = dataTpkt(Bytes(row.payload), false);
        // The total includes the segment about to be sent, with its headers: 130 segments of 1000
        // bytes reach 130000 exactly and are still taken, and the next one closes the stack. Empty
        // payloads count seven bytes each, so they hit the limit too, after 18571 segments.
        for (size_t total = segment.size(); total <= row.limit; total += segment.size())
            client.receive(segment);
        EXPECT_EQ(client.status(), StackStatus::DATA_TRANS);

        client.receive(segment);
        EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED);
        EXPECT_THAT(client.stack.getLastError(), HasSubstr("exceed " + std::to_string(row.limit)));
    }
}

TEST_F(Segmentation, WaitingPdusAndForeignPacketsAreNotJoinedToAPdu)
{
    associate();
    // This PDU stays in the client's queue while the segments of the next one arrive.
    client.receive(device.send(ConcludeRequestBytes));
    const Bytes pdu = mmsOfSize(1500);
    const auto tpkts = device.send(pdu);

    client.receive(tpkts.at(0));
    client.receive(fromHex("0300000b 0660 0001 0002 00")); // a TPDU that class 0 does not know
    EXPECT_EQ(client.stack.getLastError(), "Transport Layer: Get unknown PDU.");
    client.receive(tpkts.at(1));
    EXPECT_THAT(client.delivered(), ElementsAre(ConcludeRequestBytes, pdu));

    // A first segment alone gives no PDU. The new association must also forget it, as associate()
    // accepts nothing but the Initiate response.
    client.receive(tpkts.at(0));
    EXPECT_EQ(client.stack.GetIngoingPDU(client.buffer), -1);
    associate();
}
