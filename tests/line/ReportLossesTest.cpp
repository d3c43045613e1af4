// What the operator reads in the host's log, at its error level, where the reports of a block lose events.

#include "tests/line/ValueFixture.h"

#include <algorithm>

using testing::IsEmpty;

namespace {

class ReportLosses : public ValueTest {
protected:
    /// How many lines of the host's log at its error level hold each of the texts.
    long errorsSaying(const std::vector<std::string>& texts) const
    {
        // A line counts only if it holds all the texts, in whatever order they stand in it.
        const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& error) {
            return std::all_of(texts.begin(), texts.end(),
                               [&](const std::string& text) { return error.find(text) != std::string::npos; });
        });
    }
    long errorsSaying(const std::string& text) const { return errorsSaying(std::vector{text}); }

    /// A buffered block, as addReportedSet adds one, whose reports carry no EntryID.
    std::string addBlockWithoutEntryIds()
    {
        // The description names the block without its instance number, while the device has it as
        // rcbPlain01.
        const std::string block = "LD0/LLN0$BR$rcbPlain";
        sim::BlockOptions options{"LLN0$Plain"};
        // Clears this one bit and keeps the other default options, so the block differs from an
        // ordinary one just in having no EntryID to resume from.
        options.optFlds &= ~sim::option::EntryId;
        const rig::Member member = addStatus(B);
        device.addDataSet("LLN0$Plain", {B});
        device.addReportBlock(block + "01", options);
        description.dataSet("LD0/LLN0$Plain", {member}).report(block, "Plain");
        return device.fullName(block + "01");
    }

    const std::string buffered = addReportedSet("Buffered", {addStatus(A)}, true);
};

} // namespace

TEST_F(ReportLosses, ABufferedReportThatTellsOfAnOverflowIsToldOfOnceASecond)
{
    const std::string told =
        "The buffer of " + buffered + " in the device has overflowed: events of that block are lost";
    run();
    sim::Report report = reportOf(buffered, {status(1, 1)});
    // The assignment replaces all the options, so the overflow flag is the only optional field of
    // the report.
    report.options = sim::option::BufferOverflow;
    report.overflow = true;
    // Both reports fall into the same second of the test's clock: their values both arrive, but
    // the log gets one line.
    send(report);
    send(report);
    EXPECT_EQ(arrivals(), (Arrivals{counted(A, 1, stamp(1)), counted(A, 1, stamp(1))}));
    EXPECT_EQ(errorsSaying(told), 1);

    clock.advance(1000);
    send(report);
    // The field is still in the report but now says false. Of these two reports only the first
    // adds a line, which takes the count from 1 to 2.
    report.overflow = false;
    send(report);
    arrivals();
    EXPECT_EQ(errorsSaying(told), 2);
}

TEST_F(ReportLosses, ABlockThatHasNoEntryIdToResumeFromIsToldOfWhenAReconnectionPurgesIt)
{
    // The block has to be in both the device and the description before run() starts the line.
    const std::string plain = addBlockWithoutEntryIds();
    description.services.clear(); // so that the driver keeps the device's options
    run();
    EXPECT_EQ(errorsSaying("is purged"), 0) << "The first connection purges without a word";
    reconnect();
    EXPECT_EQ(errorsSaying(plain + " is purged at this reconnection, as no report of it brought an EntryID: the "
                                   "events of the outage are lost"),
              1);
    EXPECT_EQ(errorsSaying("is purged"), 1) << "A block whose reports carry one resumes";
}

TEST_F(ReportLosses, BlocksThatKeepOneRptIdAreNamedOnceASecond)
{
    const std::string unbuffered = addReportedSet("Unbuffered", {addStatus(B)});
    device.fix(buffered + "$RptID", "Shared");
    device.fix(unbuffered + "$RptID", "Shared");
    const auto told = [&] {
        // The braces choose the overload that takes a list. As the pieces are sought separately,
        // the two blocks may be named in either order.
        return errorsSaying({"The device keeps one RptID \"Shared\" for ", buffered, unbuffered,
                             ": their reports cannot be told apart, and none of them gets values"});
    };
    run();
    // Moves past the second in which the start may have told of the shared id. What was logged
    // until then is the baseline, and only the growth is checked.
    clock.advance(1000);
    const long before = told();
    // Two reports within one second add one line, and the third, a second later, adds another.
    // None of the three gives a value.
    send(reportOf("Shared", {status(1, 1)}));
    send(reportOf("Shared", {status(2, 2)}));
    EXPECT_THAT(arrivals(), IsEmpty());
    EXPECT_EQ(told(), before + 1);
    clock.advance(1000);
    send(reportOf("Shared", {status(3, 3)}));
    arrivals();
    EXPECT_EQ(told(), before + 2);
}
