#include "tests/osi/StackFixture.h"
#include "tests/support/Tshark.h"

#include <random>

using namespace testing;

using Association = StackTest;

TEST_F(Association, WiresharkFollowsTheConnectSequenceAndDataDownToMms)
{
    std::vector<Packet> packets;
    const auto carry = [&](const std::vector<Bytes>& tpkts, Peer& to) {
        for (const Bytes& tpkt : tpkts)
            packets.push_back({&to == &device ? Direction::ToDevice : Direction::FromDevice, tpkt});
        to.receive(tpkts);
    };
    carry(client.connect(), device);
    carry(device.outgoing(), client);
    carry(client.send(InitiateRequestBytes, PduKind::INITREQ), device);
    carry(device.send(InitiateResponseBytes, PduKind::INITRESP), client);
    carry(client.send(fromHex("a00e 02012a a109 a003800109 a1028000")), device);
    carry(device.send(mmsOfSize(1500)), client);

    const struct {
        size_t frame;
        const char* field;
        const char* value;
    } expected[] = {
        {0, "cotp.type", "0x0e"},
        {0, "cotp.tpdu_size", "1024"},
        {1, "cotp.type", "0x0d"},
        {2, "ses.type", "13"},
        {2, "ses.calling_session_selector", "0001"},
        {2, "ses.req.flags", "0x0002"},
        {2, "pres.called_presentation_selector", "00000001"},
        {2, "pres.presentation_context_identifier", "1,3,1"},
        {2, "pres.abstract_syntax_name", "2.2.1.0.1,1.0.9506.2.1"},
        {2, "acse.aSO_context_name", "1.0.9506.2.3"},
        {2, "acse.ap_title_form2", "1.3.9999.3,1.3.9999.3"},
        {2, "acse.aso_qualifier_form2", "23,33"},
        {2, "mms.localDetailCalling", "65000"},
        {3, "ses.type", "14"},
        {3, "acse.result", "0"},
        {3, "mms.localDetailCalled", "65000"},
        {4, "pres.presentation_context_identifier", "3"},
        {4, "mms.invokeID", "42"},
        {6, "mms.invokeID", "7"},
    };
    std::vector<std::string> fields;
    for (const auto& row : expected)
        if (std::find(fields.begin(), fields.end(), row.field) == fields.end())
            fields.push_back(row.field);

    const auto frames = dissect(packets, fields);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(problemsOf(frames), "");
    for (const auto& row : expected)
        EXPECT_EQ(frames[row.frame].fields.at(row.field), row.value) << row.field << " of frame " << row.frame;
}

TEST_F(Association, StatusFollowsTheConnectSequence)
{
    EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED);
    EXPECT_EQ(client.stack.GetIngoingPDU(client.buffer), -1);
    EXPECT_EQ(client.stack.GetOutgoingPDU(client.buffer), -1);

    const auto request = client.connect();
    ASSERT_EQ(request.size(), 1u);
    EXPECT_THAT(toHex(request[0]), MatchesRegex("03 00 00 16 11 e0 00 00 .. .. 00 c1 02 00 01 c2 02 00 01 c0 01 0a"));
    client.stack.AcceptUpperEvent(StackEvent::TCONreq);
    EXPECT_THAT(client.outgoing(), IsEmpty());
    EXPECT_EQ(client.status(), StackStatus::CON_REQ_TRANS);

    device.receive(request);
    client.receive(device.outgoing());
    EXPECT_EQ(client.status(), StackStatus::CON_EST_TRANS);

    const auto connect = client.send(InitiateRequestBytes, PduKind::INITREQ);
    EXPECT_THAT(toHex(connect.at(0)),
                ContainsRegex("02 f0 80 0d .. 05 06 13 01 00 16 01 02 14 02 00 02 33 02 00 01 34 02 00 01 c1"));
    device.receive(connect);
    client.receive(device.send(InitiateResponseBytes, PduKind::INITRESP));
    EXPECT_EQ(client.status(), StackStatus::DATA_TRANS);
    EXPECT_EQ(device.status(), StackStatus::DATA_TRANS);
}

TEST_F(Association, APduThatCannotBeSentLeavesTheQueueAlone)
{
    client.stack.AcceptUpperEvent(StackEvent::TCONreq);
    EXPECT_EQ(client.stack.AcceptOutgoingPDU(*mms(ConcludeRequestBytes), PduKind::DATA), -1);
    EXPECT_EQ(client.stack.AcceptOutgoingPDU(*mms(InitiateResponseBytes), PduKind::INITRESP), -1);
    EXPECT_EQ(client.status(), StackStatus::CON_REQ_TRANS);
    EXPECT_THAT(client.outgoing(), ElementsAre(SizeIs(22)));

    associate();
    EXPECT_EQ(client.stack.AcceptOutgoingPDU(*makeAsn<MMSpdu>(), PduKind::DATA), -1);
    EXPECT_THAT(client.stack.getLastError(), HasSubstr("encoding"));
    EXPECT_THAT(client.outgoing(), IsEmpty());
}

TEST_F(Association, ConnectDataMayNeedTheLongFormOfSessionLengths)
{
    associate(mmsOfSize(400));

    const Bytes accept = awaitAccept().at(0);
    const Bytes data(accept.begin() + 7 + 16, accept.end());
    client.receive(dataTpkt(Bytes{0x0E, 0xFF, 0, uint8_t(data.size() + 16)} + fromHex("0506130100160102 14020002") +
                            Bytes{0xC1, 0xFF, 0, uint8_t(data.size())} + data));
    EXPECT_THAT(client.delivered(), ElementsAre(InitiateResponseBytes));
}

TEST_F(Association, ARefusalInIndefiniteLengthsIsDeliveredLikeAnAcceptance)
{
    awaitAccept();
    const Bytes refusal = fromHex("aa05 a003 880100");
    client.receive(dataTpkt(fromHex("0e00 c100 3180 a003800101 a280 6180 3080 020101 a080"
                                    "6180 a107060528ca220203 a203020101 a305a103020101 be80 2880 020103 a080") +
                            refusal + Bytes(2 * 9, 0)));
    EXPECT_EQ(client.status(), StackStatus::DATA_TRANS) << client.stack.getLastError();
    EXPECT_THAT(client.delivered(), ElementsAre(refusal));
}

TEST_F(Association, TheMmsPduIsFoundInEveryFormOfPresentationData)
{
    const std::pair<const char*, const char*> cases[] = {
        {"6109 3007 020103 a002 8c00", "8c00"},
        {"6109 3007 020103 a002 8c00 ffee", "8c00 ffee"},
        {"6180 3080 020103 a080 8c00 0000 0000 0000", "8c00"},
        {"6180 3080 020103 a080 a180 020101 0000 0000 0000 0000", "a180 020101 0000"},
        {"610d 300b 06025101 020103 a002 8c00", "8c00"},
        {"6110 300e 020103 a009 bf4d06 808103010203", "bf4d06 808103010203"},
    };
    associate();
    for (const auto& [data, pdu] : cases) {
        client.receive(dataTpkt(fromHex("01000100") + fromHex(data)));
        EXPECT_THAT(client.delivered(), ElementsAre(fromHex(pdu))) << data;
    }
}

TEST_F(Association, UnexpectedDataClosesTheStackAndDeliversNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Get event SDISind"},
        {"0a00", "Get event SDISind"},
        {"1903 110103", "Get event SDISind"},
        {"0e02 c100", "inaccessible state"},
        {"01", "Error of decoding CPC"},
        {"01000100 6100", "Error of decoding CPC"},
        {"01000100 6109 3007 020103 a002 8c", "Error of decoding CPC"},
        {"01000100 610b 3009 020103 a004 a102 8c05", "Error of decoding CPC"},
    };
    for (const auto& [spdu, reason] : cases) {
        associate();
        client.receive(dataTpkt(fromHex(spdu)));
        EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED) << spdu;
        EXPECT_THAT(client.stack.getLastError(), HasSubstr(reason)) << spdu;
        EXPECT_EQ(client.stack.GetIngoingPDU(client.buffer), -1) << spdu;
    }

    // The session is still up, but nothing unwraps its data any more.
    client.receive(device.send(ConcludeRequestBytes));
    EXPECT_THAT(client.delivered(), IsEmpty());
}

TEST_F(Association, EveryTruncatedConnectPacketIsRefused)
{
    const Bytes request = client.connect().at(0);
    const Bytes confirm = confirmWithSizeCode(10);
    client.receive(confirm);
    const Bytes connect = client.send(InitiateRequestBytes, PduKind::INITREQ).at(0);
    const Bytes accept = awaitAccept().at(0);
    const auto head = [](const Bytes& tpkt, size_t length) { return Bytes(tpkt.begin(), tpkt.begin() + length); };

    for (size_t length = 0; length < confirm.size(); ++length) {
        client.connect();
        client.receive(head(confirm, length));
        EXPECT_EQ(client.status(), StackStatus::CON_REQ_TRANS) << length;
        EXPECT_EQ(client.stack.GetIngoingPDU(client.buffer), -1) << length;

        device.stack.ResetStack();
        device.receive(head(request, length));
        EXPECT_THAT(device.outgoing(), IsEmpty()) << length;
    }
    for (size_t length = 7; length < connect.size(); ++length) {
        device.stack.ResetStack();
        device.receive({request, head(connect, length)});
        EXPECT_EQ(device.status(), StackStatus::STACK_CLOSED) << length;
    }
    for (size_t length = 7; length < accept.size(); ++length) {
        awaitAccept();
        client.receive(head(accept, length));
        EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED) << length;
    }
}

TEST_F(Association, AnAbortReachesThePeerAndClosesBothSides)
{
    associate();
    client.stack.AcceptUpperEvent(StackEvent::AUABreq);
    const auto abort = client.outgoing();
    EXPECT_THAT(abort, ElementsAre(dataTpkt(
                           fromHex("1920 110103 c11b a019 a009300702010106025101 610c 300a 020101 a005 6403800100"))));
    EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED);

    device.receive(abort);
    EXPECT_EQ(device.status(), StackStatus::STACK_CLOSED);
}

TEST_F(Association, DamagedPacketsAndStrayEventsDoNoHarmInAnyState)
{
    std::vector<Bytes> seeds{client.connect().at(0), confirmWithSizeCode(10), dataTpkt({1, 0}, false)};
    client.receive(seeds[1]);
    seeds.push_back(client.send(InitiateRequestBytes, PduKind::INITREQ).at(0));
    seeds.push_back(awaitAccept().at(0));
    seeds.push_back(device.send(mmsOfSize(300)).at(0));
    const StackEvent events[] = {StackEvent::TCONreq,     StackEvent::NDISind, StackEvent::NRSTind,
                                 StackEvent::NCONconf,    StackEvent::AUABreq, StackEvent::PCONreq,
                                 StackEvent::PCONrespPLUS};

    std::mt19937 random(1);
    for (int round = 0; round < 1000; ++round) {
        if (round % 3 == 0)
            associate();
        else if (round % 3 == 1)
            awaitAccept();
        else
            client.connect();

        for (int step = 0; step < 8; ++step) {
            Peer& peer = random() % 2 ? client : device;
            Bytes tpkt = seeds[random() % seeds.size()];
            tpkt[random() % tpkt.size()] = uint8_t(random());
            peer.receive(tpkt);
            if (random() % 4 == 0)
                peer.stack.AcceptUpperEvent(events[random() % std::size(events)]);
            if (random() % 8 == 0)
                peer.stack.AcceptLowerEvent(events[random() % std::size(events)]);
            peer.send(ConcludeRequestBytes, PduKind(100 + random() % 3));
        }
    }
    associate();
}
