#include "tests/osi/StackFixture.h"
#include "tests/support/Captures.h"

using namespace testing;

namespace {

class Recordings : public StackTest {
protected:
    void SetUp() override
    {
        if (!readCapture("relay-b-association.txt"))
            GTEST_SKIP() << NoCaptures;
    }

    static std::vector<Bytes> recorded(const char* file, Direction direction = Direction::FromDevice)
    {
        const auto packets = readCapture(file);
        std::vector<Bytes> tpkts;
        for (const Packet& packet : packets.value())
            if (packet.direction == direction)
                tpkts.push_back(packet.bytes);
        return tpkts;
    }

    void requestAssociation(const Bytes& confirm)
    {
        client.connect();
        client.receive(confirm);
        EXPECT_THAT(client.send(InitiateRequestBytes, PduKind::INITREQ), SizeIs(1));
    }

    /// The kind of the one PDU that the packet delivers, which must decode to its last byte.
    static MMSpdu_PR kindDelivered(Peer& peer, const Bytes& tpkt)
    {
        peer.receive(tpkt);
        const auto pdus = peer.delivered();
        if (pdus.size() != 1)
            return MMSpdu_PR_NOTHING;
        const auto pdu = decodeBer<MMSpdu>(pdus[0].data(), pdus[0].size());
        return pdu.value && pdu.consumed == pdus[0].size() ? pdu.value->present : MMSpdu_PR_NOTHING;
    }
};

} // namespace

TEST_F(Recordings, ARealRelayAssociatesAndAllItsPdusDecode)
{
    const auto association = recorded("relay-b-association.txt");
    requestAssociation(association.at(0));
    EXPECT_EQ(kindDelivered(client, association.at(1)), MMSpdu_PR_initiate_ResponsePDU);
    EXPECT_EQ(client.status(), StackStatus::DATA_TRANS);

    for (const char* file : {"relay-c-reports.txt", "relay-g-control-ok.txt", "relay-g-control-refused.txt"}) {
        const auto tpkts = recorded(file);
        EXPECT_THAT(tpkts, Not(IsEmpty())) << file;
        for (const Bytes& tpkt : tpkts)
            EXPECT_NE(kindDelivered(client, tpkt), MMSpdu_PR_NOTHING) << file << ": " << toHex(tpkt);
    }

    EXPECT_EQ(kindDelivered(client, association.at(2)), MMSpdu_PR_confirmed_ErrorPDU);
    EXPECT_EQ(kindDelivered(client, association.at(3)), MMSpdu_PR_confirmed_ResponsePDU);
    EXPECT_EQ(kindDelivered(client, association.at(4)), MMSpdu_PR_conclude_ResponsePDU);
    client.receive(association.at(5)); // the session's disconnect
    EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED);
}

TEST_F(Recordings, TheResponderUnderstandsAnotherClient)
{
    const auto requests = recorded("relay-b-association.txt", Direction::ToDevice);
    device.receive(requests.at(0));
    EXPECT_THAT(device.outgoing(), SizeIs(1));
    EXPECT_EQ(kindDelivered(device, requests.at(1)), MMSpdu_PR_initiate_RequestPDU);
    device.send(InitiateResponseBytes, PduKind::INITRESP);
    EXPECT_EQ(kindDelivered(device, requests.at(2)), MMSpdu_PR_confirmed_RequestPDU);
}

TEST_F(Recordings, ABrokenPeerIsRefusedWithoutHarm)
{
    // Its AC is sloppy but can be read. Its last answer is sound presentation data around a broken MMS PDU.
    const auto read = recorded("stub-read.txt");
    requestAssociation(read.at(0));
    EXPECT_EQ(kindDelivered(client, read.at(1)), MMSpdu_PR_initiate_ResponsePDU);
    EXPECT_EQ(kindDelivered(client, read.at(2)), MMSpdu_PR_confirmed_ResponsePDU);
    EXPECT_EQ(kindDelivered(client, read.at(3)), MMSpdu_PR_NOTHING);

    const auto truncated = recorded("stub-truncated.txt");
    requestAssociation(read.at(0));
    EXPECT_EQ(kindDelivered(client, truncated.at(0)), MMSpdu_PR_initiate_ResponsePDU);
    EXPECT_EQ(kindDelivered(client, truncated.at(1)), MMSpdu_PR_NOTHING);
    EXPECT_EQ(kindDelivered(client, truncated.at(2)), MMSpdu_PR_NOTHING);
    EXPECT_EQ(client.status(), StackStatus::STACK_CLOSED);

    associate();
}
