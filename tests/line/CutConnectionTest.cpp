/*
 * Cuts the connection at one packet after another and checks that the tags and the next connection
 * are unharmed. Each round builds a fresh bay, arms the cut with dropAtPacket, lets the line run
 * into it, and ends in expectToWork, which demands new values, a new command and a clean tally.
 * One suite cuts anywhere from the connecting to the end of a command; the other cuts only within
 * the command, for three further control models.
 */
#include "tests/line/CountingBay.h"

using host::TagValue;

namespace {

/// The packets are dealt out to so many tests, to keep each of them short.
constexpr size_t Shares = 4;

/// Where the cut falls, how many connections have come before, and the first packet to cut at.
using CutCase = std::tuple<sim::Cut, int, size_t>;

class CutTest : public testing::Test {
protected:
    static void runUntilInterrogated(CountingBay& bay)
    {
        bay.runUntilActive();
        EXPECT_SOON(bay.isUpToDate() && !bay.seen(rig::Power).empty());
    }

    static void expectToWork(CountingBay& bay)
    {
        bay.runUntilActive();
        bay.count();
        bay.device.change(rig::Power, 7.0);
        EXPECT_SOON(bay.isUpToDate() && testing::Value(bay.seen(rig::Power), testing::Contains(TagValue::ofDouble(7))));

        const int opersBefore = bay.opers;
        // The command written before the cut may or may not have reached the device, but it must
        // not have been sent twice, and there cannot be more acknowledgements than requests.
        EXPECT_LE(opersBefore, 1);
        EXPECT_LE(bay.accepted, opersBefore);
        EXPECT_TRUE(bay.operate(false));
        bay.line->finish();
        // Read after finish(), so an old command repeated alongside the new one would show here as
        // well.
        EXPECT_EQ(bay.opers, opersBefore + 1);
        // Zero is the value the device starts with and may have been lost to the cut; anything
        // besides 0 and 7 is an error.
        EXPECT_THAT(bay.seen(rig::Power), testing::IsSubsetOf({TagValue::ofDouble(0), TagValue::ofDouble(7)}));
        EXPECT_EQ(bay.tally().wrong, 0);
        EXPECT_EQ(bay.tally().unsorted, 0);
    }

    host::ScratchDirectory directory;
    const host::Library library{LIBRARY_FILE};
};

class CutConnection : public CutTest, public testing::WithParamInterface<CutCase> {
protected:
    /// Connects and runs a command, as far as the connection lasts; false when it lasted to the end.
    static bool runIntoCut(CountingBay& bay, size_t packet)
    {
        const auto [cut, earlierConnections, firstPacket] = GetParam();
        if (earlierConnections > 0) {
            runUntilInterrogated(bay);
            bay.device.dropConnection();
            // Both ends must be done with the old connection, so that its last packets do not
            // count towards the cut, and the count below happens while nobody is connected.
            EXPECT_SOON(bay.teardowns == 1 && bay.device.counters().associated == 0);
            bay.count();
        }
        bay.device.dropAtPacket(packet, cut);
        const size_t packetsBefore = bay.device.counters().packets;
        // An earlier connection has already added one teardown, which must not pass for the cut.
        const auto isCut = [&, before = earlierConnections] { return bay.teardowns > before; };
        bay.runUntilActive();
        if (!isCut()) {
            bay.line->write(rig::Switch, TagValue::ofByte(1));
            EXPECT_SOON(isCut() || bay.accepted > 0);
        }
        // Fewer packets than the chosen number went through, so the cut never fell: an exchange of
        // 50 packets returns false for packet 51.
        if (bay.device.counters().packets - packetsBefore < packet)
            return false;
        EXPECT_SOON(isCut());
        return true;
    }
};

TEST_P(CutConnection, AtAnyPacketHarmsNeitherATagNorTheNextConnection)
{
    constexpr size_t MostPackets = 300;
    size_t packet = std::get<2>(GetParam());
    // With four shares the first takes packets 1, 5, 9 and the second 2, 6, 10, so together they
    // cut at each packet once.
    for (; packet < MostPackets && !HasFailure(); packet += Shares) {
        SCOPED_TRACE("cut at packet " + std::to_string(packet));
        CountingBay bay;
        if (!runIntoCut(bay, packet))
            break;
        expectToWork(bay);
    }
    std::cout << "The exchange ends before packet " << packet << "\n";
    // The lower bound fails a loop that ended almost at once, the upper one an exchange too long
    // for the loop to reach its end.
    EXPECT_THAT(packet, testing::AllOf(testing::Gt(20), testing::Lt(MostPackets)));
}

// The range excludes its end, so the shares are 1 to 4; with two cuts and two connection counts
// that makes 16 tests.
INSTANTIATE_TEST_SUITE_P(, CutConnection,
                         testing::Combine(testing::Values(sim::Cut::Before, sim::Cut::After), testing::Values(0, 1),
                                          testing::Range<size_t>(1, Shares + 1)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param) == sim::Cut::Before ? "Before" : "After") +
                                    (std::get<1>(test.param) == 0 ? "OnTheFirst" : "OnALater") +
                                    std::to_string(std::get<2>(test.param));
                         });

/// A control model, and the packets of its command: requests, answers and the termination.
using CommandCase = std::pair<sim::ControlModel, size_t>;

/// The test above has a select with enhanced security; the other models differ from it only in the command.
class CutCommand : public CutTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(CutCommand, AtAnyPacketIsNotRepeatedAndDoesNotBlockTheNext)
{
    const auto [model, packets] = GetParam();
    for (const sim::Cut cut : {sim::Cut::Before, sim::Cut::After}) {
        for (size_t packet = 1; packet <= packets && !HasFailure(); ++packet) {
            SCOPED_TRACE((cut == sim::Cut::Before ? "cut before packet " : "cut after packet ") +
                         std::to_string(packet));
            CountingBay bay(1, 2, model);
            runUntilInterrogated(bay);
            // Armed only after the interrogation, so that packet 1 is the first packet of the
            // command.
            bay.device.dropAtPacket(packet, cut);
            bay.line->write(rig::Switch, TagValue::ofByte(1));
            // Every packet number up to `packets` belongs to the command, so here the cut has to
            // come; without it the check below would prove nothing.
            ASSERT_SOON(bay.teardowns == 1);
            expectToWork(bay);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, CutCommand,
                         testing::Values(CommandCase{sim::ControlModel::Direct, 2},
                                         CommandCase{sim::ControlModel::Select, 4},
                                         CommandCase{sim::ControlModel::DirectEnhanced, 3}),
                         [](const auto& test) { return "Model" + std::to_string(static_cast<int>(test.param.first)); });

} // namespace
