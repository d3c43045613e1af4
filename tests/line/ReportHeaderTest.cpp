// What stands in a report before its values: whose it is, and which optional fields it has.

#include "tests/line/ValueFixture.h"

using sim::Value;
using testing::ElementsAre;
using testing::IsEmpty;
namespace option = sim::option;

namespace {

// Nine neighbouring bits, from 0x4000 down to 0x0040, the lowest being option::Segmentation.
constexpr unsigned AllOptions = 0x7FC0;

class ReportHeaders : public ValueTest {
protected:
    /// A report in which A has this value and C its negative.
    sim::Report report(int n, unsigned options = 0) const
    {
        // The empty middle entry leaves B out, so a reader that went by the position of a value
        // and not by the inclusion bits would give C's value to B.
        sim::Report made = reportOf(buffered, {status(n, n), {}, status(-n, n)});
        made.options = options;
        made.entryId = n;
        return made;
    }
    Arrivals valuesOf(int n) const { return {counted(A, n, stamp(n)), counted(C, -n, stamp(n))}; }
    void sendEntries(const std::vector<sim::AccessResult>& entries) { device.sendPdu(sim::pdu::reportOf(entries)); }

    // Must stand before unbuffered, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    const std::string D = "LD0/GGIO2$ST$D";
    const std::string buffered = addReportedSet("Three", {addStatus(A), addStatus(B), addStatus(C)}, true);
    const std::string unbuffered = addReportedSet("One", {addStatus(D)});
};

} // namespace

TEST_F(ReportHeaders, TheValuesAreFoundBehindEveryCombinationOfOptions)
{
    run();
    Arrivals expected;
    // Steps of the lowest option pass through every combination of the nine bits: 0x7FC0 / 0x40 +
    // 1 = 512 reports. The value sent is the option word itself, so a wrong arrival tells its
    // combination.
    for (unsigned options = 0; options <= AllOptions; options += option::Segmentation) {
        const int n = static_cast<int>(options);
        send(report(n, options));
        for (const Arrival& arrival : valuesOf(n))
            expected.push_back(arrival);
    }
    EXPECT_EQ(arrivals(), expected);
}

TEST_F(ReportHeaders, BitsThatCallForNoEntryArePassedOver)
{
    run();
    // The EntryID bit is set but no EntryID follows. A reader that took an entry for it would
    // swallow the inclusion string.
    sendEntries(
        {Value(unbuffered), Value::bitMask(option::EntryId, option::Bits), Value::bitString("1"), status(1, 1)});
    EXPECT_THAT(arrivals(), ElementsAre(counted(D, 1, stamp(1)))) << "An unbuffered block has no EntryID";

    // OptFlds has two bits here. The second is set, so 9 is the SeqNum, and "010" then includes B
    // alone.
    sendEntries({Value(buffered), Value::bitString("01"), Value(9), Value::bitString("010"), status(2, 2)});
    EXPECT_THAT(arrivals(), ElementsAre(counted(B, 2, stamp(2)))) << "Options beyond the string are clear";

    Value padded = Value::bitString("001");
    // 0x3F is 0011 1111: the three bits that count are 001, and the five ones behind them are
    // padding.
    padded.octets = {0x3F};
    sendEntries({Value(buffered), Value::bitString("0"), padded, status(3, 3)});
    EXPECT_THAT(arrivals(), ElementsAre(counted(C, 3, stamp(3)))) << "Padding includes no member";

    send(reportOf(unbuffered, {status(4, 4), status(5, 5)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(D, 4, stamp(4)))) << "The set has no second member";
}

TEST_F(ReportHeaders, AReportThatEndsEarlyIsDroppedWhole)
{
    run();
    // The last entry goes before each sending, so the lengths run from one short of the whole down
    // to no entry at all.
    for (auto entries = report(1, AllOptions).entries(); !entries.empty();) {
        entries.pop_back();
        sendEntries(entries);
    }
    EXPECT_THAT(arrivals(), IsEmpty());
    EXPECT_THAT(iedLog(), testing::HasSubstr("fewer entries"));
}

TEST_F(ReportHeaders, AFieldOfAnotherKindDropsTheReportAndIsNamed)
{
    // These positions hold with all the options on, as an option that is off takes its entry out
    // of the list. The texts are compared whole, blanks included.
    const std::pair<size_t, const char*> fields[] = {
        {0, "RptID"},         {1, "Not corresponded report types  Reported OptFlds"},
        {2, "SeqNum"},        {3, "report-time-stamp"},
        {4, "data-set-name"}, {10, " inclusion-bitstring"}};
    run();
    for (const auto& [position, text] : fields) {
        auto entries = report(1, AllOptions).entries();
        entries[position] = sim::AccessError::HardwareFault;
        sendEntries(entries);
        EXPECT_THAT(arrivals(), IsEmpty()) << text;
        EXPECT_THAT(host.logTexts(), testing::Contains(text));
    }
}

TEST_F(ReportHeaders, OnlyTheWholeEntryIdOfAWholeReportIsRemembered)
{
    // With EntryID as the one option, it comes right behind RptID and OptFlds.
    constexpr size_t EntryIdPosition = 2;
    run();
    send(report(7, option::EntryId));
    EXPECT_EQ(arrivals(), valuesOf(7));
    // Too short, too long and not an octet string: the values still arrive, but 7 has to stay the
    // remembered EntryID.
    for (const Value& entryId : {Value::octetString({1, 2, 3}), Value::octetString(sim::Bytes(9, 1)), Value(1)}) {
        auto entries = report(8, option::EntryId).entries();
        entries[EntryIdPosition] = entryId;
        sendEntries(entries);
        EXPECT_EQ(arrivals(), valuesOf(8)) << entryId;
    }
    // The EntryID 9 is well formed, yet it must not replace 7, because its report is incomplete.
    auto cutShort = report(9, option::EntryId).entries();
    cutShort.pop_back();
    sendEntries(cutShort);
    EXPECT_THAT(arrivals(), IsEmpty());

    device.clearJournal();
    reconnect();
    EXPECT_THAT(device.written("$EntryID"), testing::Contains(Value::octetString(sim::bigEndian(7, 8))));
}

TEST_F(ReportHeaders, ABufferedEntryCutBetweenItsSegmentsIsAskedForAgain)
{
    constexpr unsigned Segmented = option::EntryId | option::SequenceNumber | option::Segmentation;
    const auto sendSegment = [&](int n, int subSequenceNumber, bool more) {
        sim::Report made = report(n, Segmented);
        made.sequenceNumber = n;
        made.segment = subSequenceNumber;
        made.moreSegments = more;
        send(made);
    };
    run();
    // Entry 7 is completed by its second segment. Entry 8 announces more, and the connection ends
    // before that comes, so resuming from 8 would lose its rest.
    sendSegment(7, 0, true);
    sendSegment(7, 1, false);
    sendSegment(8, 0, true);
    arrivals();

    device.clearJournal();
    reconnect();
    EXPECT_THAT(device.written("$EntryID"), ElementsAre(Value::octetString(sim::bigEndian(7, 8))));
}

TEST_F(ReportHeaders, AStepOfTheDateWhileABlockIsCapturedAgainPurgesNothing)
{
    constexpr int64_t BeyondTheLifeOfAnEntryIdMs = 11 * 60'000;
    description.services += R"(<ReportSettings bufTime="Dyn"/>)";
    run();
    send(report(7, option::EntryId));
    EXPECT_EQ(arrivals(), valuesOf(7));

    device.clearJournal();
    // The held answer stops the capture of the block halfway, which gives a fixed moment for the
    // step of the date.
    device.once(sim::Service::Write, "rcbThree01$BufTm", sim::Reaction::hold());
    device.dropConnection();
    waitUntilDown();
    clock.advance(ReconnectionMs);
    ASSERT_SOON(device.counters().heldRequests == 1);
    // The date leaps 11 minutes while the write waits. An age of the EntryID reckoned by the date
    // would now look too great to resume from.
    clock.stepDate(BeyondTheLifeOfAnEntryIdMs);
    device.releaseHeld();
    runUntilActive();
    EXPECT_THAT(device.written("$EntryID"), testing::Contains(Value::octetString(sim::bigEndian(7, 8))));
    EXPECT_THAT(device.written("$PurgeBuf"), IsEmpty());
}

TEST_F(ReportHeaders, ABlockThatKeepsItsOwnIdIsKnownByIt)
{
    device.fix(buffered + "$RptID", "Feeder 7");
    device.fix(unbuffered + "$RptID", "");
    EXPECT_THAT(run(), testing::SizeIs(4));
    device.change(B + "$stVal", 1, {}, stamp(1));
    device.change(D + "$stVal", 2, {}, stamp(2));
    // A part of the id, a longer one and an empty one: an id has to match whole, and the empty one
    // does not lead to the block whose RptID is empty.
    for (const char* stranger : {"Feeder", "Feeder 70", ""})
        send(reportOf(stranger, {status(3, 3)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(B, 1, stamp(1)), counted(D, 2, stamp(2))));
}

TEST_F(ReportHeaders, AnIdThatTwoBlocksShareBelongsToNeither)
{
    device.fix(buffered + "$RptID", "Shared");
    device.fix(unbuffered + "$RptID", "Shared");
    run();
    device.change(A + "$stVal", 1);
    device.change(D + "$stVal", 2);
    EXPECT_THAT(arrivals(), IsEmpty());
    EXPECT_THAT(host.logTexts(), testing::Contains("RptID"));
}
