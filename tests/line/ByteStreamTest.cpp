// However the channel cuts, joins or delays the bytes, both sides get whole PDUs in order.

#include "tests/line/LineFixture.h"
#include "tools/host/TcpChannel.h"

#include <climits>

using host::TagValue;
using sim::Service;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A TCP channel that moves only so many bytes in a call.
class NarrowChannel : public host::TcpChannel {
public:
    int read(void* buffer, int length, uint32_t ms) override
    {
        return TcpChannel::read(buffer, std::min<int>(length, readLimit), ms);
    }

    int write(const void* buffer, int length, uint32_t ms) override
    {
        // Stalled writes are counted too. With deadFrom at 3 the first two calls go through and
        // the third and later ones fail; setting writes to 0 starts the count again.
        const int number = ++writes;
        if (stalledWrites > 0) {
            --stalledWrites;
            return 0;
        }
        return number >= deadFrom ? -1 : TcpChannel::write(buffer, std::min<int>(length, writeLimit), ms);
    }

    std::atomic<int> readLimit{INT_MAX};
    std::atomic<int> writeLimit{INT_MAX};
    std::atomic<int> stalledWrites{0};  ///< So many of the next writes take nothing.
    std::atomic<int> deadFrom{INT_MAX}; ///< From this write on they fail, though the channel looks connected.
    std::atomic<int> writes{0};
};

class ByteStream : public LineTest {
protected:
    static constexpr int SmallestTpduCode = 7;

    // Every connection gets the same channel object, so limits set by a test stay in force after a
    // reconnection until it resets them.
    ByteStream() { channels = host::always(channel); }
    // The tap may refer to members of this class, which are destroyed before the device in the
    // base class, so it has to go first.
    ~ByteStream() override { device.setTap({}); }

    /// A user set whose definition takes some thirty of the smallest TPDUs; gives the tag of its last member.
    std::string addLargeUserSet()
    {
        std::vector<rig::Member> members;
        // Member i has the value i, so the last one reports 94. That value arriving shows that the
        // definition got through to its end.
        for (int i = 0; i < LargeSet; ++i) {
            const std::string name = "LD0/GGIO2$ST$Counter" + std::to_string(i);
            device.addStatus(name, i);
            members.push_back(rig::object(name));
        }
        device.addReportBlock("LLN0$RP$urcbLarge01");
        description.userSet("Large", rig::AssociationScope, members).report("LD0/LLN0$RP$urcbLarge");
        const std::string tag = members.back().name + "$stVal";
        config.tags.push_back(host::signalTag(tag, KIV_TYPE_INTEGER));
        return tag;
    }

    void expectUnbrokenConnection()
    {
        EXPECT_THAT(device.requests(Service::Malformed), IsEmpty());
        EXPECT_EQ(timesLoggedBy("OnFatalErr"), 0);
    }

    static constexpr int LargeSet = 95;
    const std::shared_ptr<NarrowChannel> channel = std::make_shared<NarrowChannel>();
    std::atomic<size_t> longestAnswer{0};
};

TEST_F(ByteStream, PacketsArriveInPiecesOfAnySizeAndSeveralAtOnce)
{
    channel->readLimit = 1;
    runUntilActive();
    // Starts with the value the rig has before any change. The powers that follow are 1, 2, 3 and
    // so on, so a lost, doubled or swapped report shows up in the comparison.
    std::vector<TagValue> expected = {TagValue::ofDouble(1500)};
    for (const int piece : {1, 2, 3, 5, INT_MAX}) {
        channel->readLimit = piece;
        // While output is paused the short packet and three reports pile up, so a single read can
        // return parts of several packets.
        device.pauseOutput();
        device.sendBytes({3, 0, 0, 5, 0}); // So short that reading past its header would eat into the next packet.
        for (int i = 0; i < 3; ++i) {
            const auto power = static_cast<double>(expected.size());
            device.change(rig::Power, power);
            expected.push_back(TagValue::ofDouble(power));
        }
        device.resumeOutput();
        EXPECT_EQ(awaitValues(rig::Power, expected.size()), expected) << "in pieces of " << piece;
    }
    expectUnbrokenConnection();
}

TEST_F(ByteStream, PdusOfManySmallTpdusPassBothWaysThroughASlowChannel)
{
    device.configure([](sim::Settings& settings) { settings.tpduSizeCode = SmallestTpduCode; });
    // Less than a full TPDU of 128 octets, so such a packet needs more than one write.
    channel->writeLimit = 100;
    const std::string tag = addLargeUserSet();
    runUntilActive();
    EXPECT_THAT(awaitValues(tag, 1), ElementsAre(TagValue::ofInteger(LargeSet - 1)));
    expectUnbrokenConnection();
}

TEST_F(ByteStream, AConfirmWithoutATpduSizeLeadsToAnAssociationInTpdusOf128Octets)
{
    // The device leaves the TPDU size out of its confirm, so the line has to fall back to 128
    // octets and keep to it when sending the large definition.
    device.configure([](sim::Settings& settings) { settings.namesTpduSize = false; });
    const std::string tag = addLargeUserSet();
    runUntilActive();
    EXPECT_THAT(awaitValues(tag, 1), ElementsAre(TagValue::ofInteger(LargeSet - 1)));
    EXPECT_EQ(device.counters().associations, 1);
    expectUnbrokenConnection();
}

TEST_F(ByteStream, AnAnswerMayBeLargerThanAnyPacket)
{
    config.params.set("negMMSPduSize", 65000);
    // The names are 55 to 57 characters long and come to 56890 in total, which is what lets one
    // answer exceed the 55000 checked below.
    for (int i = 0; i < 1000; ++i)
        device.addVariable("GGIO2$ST$" + std::string(45, 'A') + std::to_string(i), i);
    device.setTap([this](sim::Direction direction, sim::Layer layer, const sim::Bytes& bytes) {
        if (direction == sim::Direction::ToClient && layer == sim::Layer::Mms)
            longestAnswer = std::max<size_t>(longestAnswer, bytes.size());
    });
    runUntilActive();
    EXPECT_GT(longestAnswer, 55000u);
    EXPECT_THAT(awaitValues(rig::Breaker, 1), ElementsAre(TagValue::ofByte(1)));
    expectUnbrokenConnection();
}

TEST_F(ByteStream, ARequestWaitsBehindTheBytesThatAStalledChannelHasNotTaken)
{
    // Ten attempts with their pauses outlast this, so that the second scan finds the first one pending.
    constexpr int ScanMs = 25'000;
    config.params.set("FileManip", true);
    config.params.set("t3", ScanMs);
    // The first directory request stays unanswered, so what happens next depends on the line and
    // not on a reply.
    device.on(Service::FileDirectory, "", sim::Reaction::silence());
    runUntilActive();
    // More than the ten attempts of one request, so its bytes are still pending when those
    // attempts are used up.
    channel->stalledWrites = 25;
    clock.advance(ScanMs);
    EXPECT_SOON(device.requests(Service::FileDirectory).size() >= 2);
    expectUnbrokenConnection();
}

TEST_F(ByteStream, AFailedWriteEndsTheConnectionAtOnceAndOnce)
{
    // Three different causes of a write: a command from the host, time running on, and the line's
    // own disconnect.
    const std::function<void()> senders[] = {
        [&] { line->write(rig::Switch, TagValue::ofByte(0)); },
        [&] { clock.advance(NeverMs); },
        [&] { line->send(KIV_MSG_DISCONNECT); },
    };
    config.params.set("FileManip", true);
    int teardowns = 0;
    for (const auto& send : senders) {
        channel->deadFrom = INT_MAX;
        runUntilActive();
        // Counting starts again once the line is active, so the very next write is number 1 and
        // fails.
        channel->writes = 0;
        channel->deadFrom = 1;
        send();
        waitUntilDown();
        // One write in all: after the failure nothing more may be sent on this connection, not
        // even to close it.
        EXPECT_EQ(channel->writes, 1);
        EXPECT_EQ(timesLoggedBy("OnFatalErr"), ++teardowns);
    }
}

TEST_F(ByteStream, AFailedWriteInTheMiddleOfAPollEndsThePoll)
{
    // Ten times t0, so the line is back long before another poll is due.
    constexpr int PollMs = 10 * ReconnectionMs;
    constexpr int FailingRead = 3;
    config.params.set("t2", PollMs);
    // Without reports the values come from polls alone, and the large set makes a poll take
    // several reads.
    config.params.set("notUseRep", true);
    const std::string tag = addLargeUserSet();
    runUntilActive();
    channel->writes = 0;
    channel->deadFrom = FailingRead;
    clock.advance(PollMs);
    waitUntilDown();
    // Writes 1 and 2 pass and the third fails; a fourth would mean that the poll had carried on.
    EXPECT_EQ(channel->writes, FailingRead);
    EXPECT_EQ(timesLoggedBy("OnFatalErr"), 1);

    channel->deadFrom = INT_MAX;
    runUntilActive();
    EXPECT_THAT(host.values(tag), IsEmpty()) << "The rest of the poll went out on the next connection";
    // The new connection polls at its own time and from the beginning, so the last member is read
    // now.
    clock.advance(PollMs);
    EXPECT_THAT(awaitValues(tag, 1), ElementsAre(TagValue::ofInteger(LargeSet - 1)));
}

} // namespace
