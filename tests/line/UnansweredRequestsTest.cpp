// A device that answers none of the requests that wait for 60 t1, and at least 10 s, is given up, and the line
// connects again after t0. A device that answers slowly keeps its connection, and one lost answer costs only its
// request.

#include "tests/line/CommandFixture.h"

using sim::Reaction;
using sim::Service;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

// The clock is simulated, so minutes of waiting pass in steps that the tests choose. Each test
// sets its parameters before the line starts and then compares the log and the device's counters.
class UnansweredRequests : public LineTest {
protected:
    // With t1 at 10 s the limit of 60 t1 is 600 s, far above the least wait of 10 s, so these
    // tests measure the multiple of t1. Tests that need the other limit set a smaller t1.
    static constexpr int T1Ms = 10'000;
    static constexpr int PatienceMs = 60 * T1Ms;

    // Tests may still replace the value in their own bodies, since they run after the constructor
    // and before the line starts.
    UnansweredRequests() { config.params.set("t1", T1Ms); }

    /// The lines of the host's log that give a connection up.
    std::vector<std::string> givingUp() const
    {
        // The host's log is never cleared here, so the result grows over the whole test. A test
        // with several rounds compares it with the size it had before.
        std::vector<std::string> lines;
        for (const host::Recorder::LogLine& entry : host.log()) {
            if (entry.level == KIV_LOG_ERROR && entry.text.find("has not answered") != std::string::npos)
                lines.push_back(entry.text);
        }
        return lines;
    }

    /// Lets the time pass in one step, and waits until the line has seen it.
    void pass(int ms)
    {
        // Waiting for the line to become idle keeps two steps from melting into one, so that what
        // one step sets off is done before the test looks or moves on.
        clock.advance(ms);
        ASSERT_SOON(line->isIdle());
    }
};

TEST_F(UnansweredRequests, ADeviceSilentAtAStepOfTheConnectionIsGivenUpAndConnectedAgain)
{
    // One request of the connection's set-up, the end of the name it must have, and the words by
    // which the log has to call it. An empty end fits any name.
    struct Step {
        Service service;
        const char* nameEnd;
        const char* unanswered;
    };
    const Step steps[] = {
        {Service::Connect, "", "the transport connection request"},
        {Service::Initiate, "", "the Initiate request"},
        {Service::GetNameList, "", "getNameList"},
        {Service::Write, "$RptEna", "write IED1LD0/LLN0$BR$brcbEvents01$RptEna"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.unanswered);
        // Each round needs a line of its own, and the old association must be gone before the
        // counters are taken, or the old connection would disturb the new round.
        line.reset();
        ASSERT_SOON(device.counters().associated == 0);
        const size_t givenUp = givingUp().size();
        const int connections = device.counters().connections;
        device.clearJournal();
        // Only the first fitting request is left unanswered, so the same step succeeds on the
        // connection after this one.
        device.once(step.service, step.nameEnd, Reaction::silence());
        start();
        // The wait counts from the request, so the clock may not move until the device has
        // received it.
        ASSERT_SOON(!device.requests(step.service, step.nameEnd).empty() && line->isIdle());

        // 590 s have passed, 10 s short of the limit: the line must still hold its one connection.
        pass(PatienceMs - T1Ms);
        EXPECT_EQ(givingUp().size(), givenUp);
        EXPECT_EQ(device.counters().connections, connections + 1);
        // The wait is now 610 s, past the limit of 600 s. The text below therefore begins its
        // number of seconds with a 6.
        pass(2 * T1Ms);
        waitUntilDown();
        ASSERT_EQ(givingUp().size(), givenUp + 1);
        EXPECT_THAT(givingUp().back(), HasSubstr("has not answered " + std::string(step.unanswered) + " for 6"));
        runUntilActive();
        // One connection was given up and one came in its place.
        EXPECT_EQ(device.counters().connections, connections + 2);
    }
}

TEST_F(UnansweredRequests, ADeviceThatAnswersEachRequestSlowlyKeepsItsConnection)
{
    constexpr int AnswerMs = PatienceMs * 2 / 3; // Any two answers together take longer than the line waits for one.
    // Holds each request that arrives, so that the line's set-up goes forward only when the test
    // releases an answer.
    device.addRule([](const sim::Request&) { return Reaction::hold(); });
    start();
    int answers = 0;
    while (timesLoggedBy("EndBigConnect") == 0) {
        ASSERT_SOON(device.counters().heldRequests > 0 && line->isIdle());
        // Each answer takes 400 s. That is below the limit of 600 s for one request, but two of
        // them are 800 s, so a wait that did not begin anew with each request would end the
        // connection.
        pass(AnswerMs);
        device.releaseHeld();
        ++answers;
        // Lets the line send its next request or finish before the loop looks again. Otherwise the
        // time could move on while nothing is held.
        ASSERT_SOON(device.counters().heldRequests > 0 || timesLoggedBy("EndBigConnect") > 0);
    }
    // The rule goes first, because requests that follow the released ones would be held again.
    device.clearRules();
    device.releaseHeld();
    runUntilActive();
    // Makes sure that the set-up took many slow answers, more than 4000 s in all, and that the
    // test did not pass after one or two.
    EXPECT_GT(answers, 10);
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(UnansweredRequests, ARunningDeviceThatStopsAnsweringReadsIsPolledOnWithFlaggedMembers)
{
    // A poll every 60 s and a limit of 600 s: the reads stop being answered for many polls before
    // the limit could be reached.
    constexpr int PollMs = 6 * T1Ms;
    config.params.set("t2", PollMs);
    config.params.set("notUseRep", true);
    runUntilActive();
    pass(PollMs);
    awaitValues(rig::Power, 1);
    // The first poll must be finished and its answers in before the device falls silent, so that
    // the tag has a good value to fall back on.
    settle();

    device.on(Service::Read, "", Reaction::silence());
    device.clearJournal();
    pass(PollMs);
    // The number of reads that one poll needs is measured, not assumed, and serves as the unit for
    // the counts below.
    const size_t readsOfAPoll = device.requests(Service::Read).size();
    for (int poll = 2; poll <= 3; ++poll) {
        pass(PollMs);
        EXPECT_EQ(device.requests(Service::Read).size(), readsOfAPoll) << "No poll begins while its reads wait";
    }
    // Three polls after they were sent, the reads count as lost. The tag then gets its last value,
    // 1500, flagged as undefined, and the next poll sends its own reads.
    pass(PollMs);
    const std::vector<host::TagValue> values = awaitValues(rig::Power, 2);
    EXPECT_EQ(values.back().real, 1500);
    EXPECT_EQ(values.back().flags, KIV_QUALITY_UNDEFINED_POSITION);
    EXPECT_EQ(device.requests(Service::Read).size(), 2 * readsOfAPoll)
        << "Reads lost after three polls let the next begin";

    // Starts at the four polls already made and goes on to 1200 s, twice the limit. The unanswered
    // reads alone must not end a connection on which other requests are answered.
    for (int waited = 4 * PollMs; waited <= 2 * PatienceMs; waited += PollMs)
        pass(PollMs);
    EXPECT_THAT(givingUp(), IsEmpty()) << "It answers its keep-alives";
    device.clearRules();
    // The reads sent last are still waiting, and a new poll can start only once they count as
    // lost. Three more polls give it time for that.
    for (int poll = 1; poll <= 3; ++poll)
        pass(PollMs);
    EXPECT_SOON(host.values(rig::Power).back().flags == 0);
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(UnansweredRequests, ADeviceThatReportsButAnswersNoRequestIsGivenUp)
{
    constexpr int T1 = 1000;
    constexpr int Patience = 60 * T1;
    // A report each 5 s and a poll each 10 s, against a limit of 60 s.
    constexpr int ReportMs = 5000; // Often enough that the device never seems silent.
    config.params.set("t1", T1);
    config.params.set("t2", 2 * ReportMs);
    device.addVariable("LD0/GGIO2$ST$Cnt", 7);
    description.dataSet("LD0/LLN0$Absent",
                        {{"LD0/GGIO2$ST$Cnt", {{"LD0/GGIO2$ST$Cnt"}}}}); // polled, as the device lacks it
    config.tags.push_back(host::signalTag("LD0/GGIO2$ST$Cnt", KIV_TYPE_INTEGER));
    runUntilActive();
    device.clearJournal();
    // From here on no request gets an answer, while reports still come, as they are not answers to
    // anything.
    device.addRule([](const sim::Request&) { return Reaction::silence(); });
    bool on = false;
    // The value must change each time to make the device report it. The report has to arrive
    // before the clock moves, so that the line has heard from the device at each step.
    const auto report = [&] {
        on = !on;
        device.change(rig::Indication, on);
        ASSERT_SOON(!host.values(rig::Indication).empty() && host.values(rig::Indication).back().integer == on);
        pass(ReportMs);
    };
    report();
    // After two reports 10 s have passed, which is when the first poll falls due.
    report(); // The first poll, whose reads are the first that are not answered.
    ASSERT_SOON(!device.requests(Service::Read).empty());
    const size_t readsOfAPoll = device.requests(Service::Read).size();
    // Eleven more reports take 55 s, still within the limit. The reads of the first poll count as
    // lost meanwhile, which lets one further poll send its own.
    for (int waited = ReportMs; waited < Patience; waited += ReportMs)
        report();
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_EQ(device.requests(Service::Read).size(), 2 * readsOfAPoll) << "Its lost reads let the polls go on";

    // This step brings the wait of the first unanswered reads to 60 s, and only one complaint may
    // follow.
    report();
    waitUntilDown();
    EXPECT_THAT(givingUp(), ElementsAre(HasSubstr("The device has not answered ")));
    EXPECT_THAT(givingUp().back(), HasSubstr(" for 60."));
    // Reports keep the device heard, but its reads unanswered call for a keep-alive, which it leaves unanswered too.
    EXPECT_THAT(device.requests(Service::GetNameList), SizeIs(1));
}

TEST_F(UnansweredRequests, ALateAnswerToALostReadCostsNothing)
{
    constexpr int PollMs = 5000;
    config.params.set("t2", PollMs);
    config.params.set("notUseRep", true);
    runUntilActive();
    // The late answer comes once as the data asked for and once as an error. Both have to be
    // recognized as belonging to a request that is no longer waited for.
    for (const bool asError : {false, true}) {
        SCOPED_TRACE(asError ? "a confirmed error" : "the read's answer");
        device.once(Service::Read, "", Reaction::hold());
        pass(PollMs);
        ASSERT_SOON(device.counters().heldRequests == 1);
        // Three further polls must fall due before the held read counts as lost.
        for (int poll = 1; poll <= 3; ++poll)
            pass(PollMs);
        ASSERT_THAT(iedLog(), HasSubstr("counts as lost"));
        const uint32_t held = device.requests(Service::Read).back().invokeId;
        if (asError)
            device.sendPdu(sim::pdu::confirmedError(held, sim::error::AccessDenied));
        device.releaseHeld();
        settle();
        EXPECT_EQ(device.counters().connections, 1);
        EXPECT_THAT(iedLog(), HasSubstr("which counted as lost, is passed over"));
    }
    EXPECT_THAT(givingUp(), IsEmpty());
}

TEST_F(UnansweredRequests, AReportingDeviceThatIgnoresTheFileServiceKeepsItsConnection)
{
    constexpr int T1 = 1000;
    constexpr int ScanMs = 5000;
    config.params.set("t1", T1);
    config.params.set("t2", ScanMs);
    config.params.set("t3", ScanMs);
    config.params.set("FileManip", true);
    device.addFile("COMTRADE/a.cfg", "a");
    runUntilActive();
    // The file service goes silent only after the line is active, so the set-up is not touched by
    // it.
    device.on(Service::FileDirectory, "", Reaction::silence());
    constexpr int ReportMs = ScanMs / 2; // more often than t2, so it is never silent
    bool on = false;
    // Runs for three times the limit of 60 s, so that a line that judged the device by its file
    // service alone would have given it up.
    for (int waited = 0; waited <= 3 * 60 * T1; waited += ReportMs) {
        on = !on;
        device.change(rig::Indication, on);
        pass(ReportMs);
    }
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_EQ(device.counters().connections, 1);
    EXPECT_THAT(device.requests(Service::GetNameList), Not(IsEmpty())) << "Keep-alives tell that it still answers";
}

TEST_F(UnansweredRequests, OneLostAnswerAmongAnsweredOnesCostsOnlyItsRequest)
{
    // The limit is 60 s, and the loop below makes 16 polls of 5 s each, 80 s in all. The lost
    // request thus reaches the limit while the polls are being answered.
    constexpr int T1 = 1000;
    constexpr int PollMs = 5000;
    config.params.set("t1", T1);
    config.params.set("t2", PollMs);
    config.params.set("notUseRep", true);
    runUntilActive();
    // Without this, the requests of the set-up would satisfy the check below that the silenced one
    // was sent.
    device.clearJournal();
    device.once(Service::GetNameList, "", Reaction::silence());
    const size_t before = host.values(rig::Power).size();
    size_t polls = 0;
    for (int waited = 0; waited <= 75 * T1; waited += PollMs) {
        pass(PollMs);
        // Counting the polls lets each round ask for one more value than the last, so a single
        // poll that brought nothing would be noticed.
        ++polls;
        // Before the next poll is due, which would pass over one whose answer is still on its way.
        ASSERT_SOON(host.values(rig::Power).size() >= before + polls) << "Each poll is answered, at " << waited;
    }
    ASSERT_FALSE(device.requests(Service::GetNameList).empty());
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_THAT(iedLog(), HasSubstr("No answer to getNameList for 60.0 s: it counts as lost"));
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(UnansweredRequests, ADeviceThatAnswersThePollsReadsInTurnKeepsItsConnection)
{
    // Sixty answers at 200 ms each take 12 s, longer than the 10 s that the line waits at least.
    constexpr int Reads = 60;
    constexpr int AnswerMs = 200;
    config.params.set("t1", 100); // 60 t1 is 6 s, and the least wait 10 s: both less than the poll takes
    // The one poll of this test is started by hand below, so no other poll can mix its reads in.
    config.params.set("t2", NeverMs);
    device.addVariable("LD0/GGIO2$ST$Cnt", 7);
    const rig::Member counter{"LD0/GGIO2$ST$Cnt", {{"LD0/GGIO2$ST$Cnt"}}};
    // The same variable is repeated 1800 times, which makes a single poll need many reads without
    // filling the device with variables.
    description.dataSet("LD0/LLN0$Absent", std::vector<rig::Member>(Reads * 30, counter));
    config.tags.push_back(host::signalTag("LD0/GGIO2$ST$Cnt", KIV_TYPE_INTEGER));
    runUntilActive();

    device.on(Service::Read, "", Reaction::hold());
    pass(NeverMs);
    for (int answered = 0; answered < Reads; ++answered) {
        ASSERT_SOON(device.counters().heldRequests > 0);
        // Answers go out in the order of the requests. Each one shows that the device still works,
        // so the reads behind it must not be held against it although they wait longer.
        device.releaseOldestHeld();
        pass(AnswerMs);
    }
    awaitValues("LD0/GGIO2$ST$Cnt", 1);
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(UnansweredRequests, WithTheShortestT1TheDeviceHasTenSecondsToAnswer)
{
    config.params.set("t1", 1);
    device.once(Service::GetNameList, "", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1 && line->isIdle());
    // 60 t1 would be only 60 ms here. An answer after 9 s is still in time because of the least
    // wait of 10 s.
    pass(9'000);
    device.releaseHeld();
    runUntilActive();
    EXPECT_THAT(givingUp(), IsEmpty());

    // The second half needs a new line and an empty journal, or the name list of the first half
    // would count as the request to wait for.
    line.reset();
    ASSERT_SOON(device.counters().associated == 0);
    device.clearJournal();
    device.once(Service::GetNameList, "", Reaction::silence());
    start();
    ASSERT_SOON(!device.requests(Service::GetNameList).empty() && line->isIdle());
    // Just past 10 s, so that the log gives a time beginning with 10.
    pass(10'100);
    waitUntilDown();
    EXPECT_THAT(givingUp(), ElementsAre(HasSubstr("has not answered getNameList for 10.")));
}

TEST_F(UnansweredRequests, AStepOfTheHostsDateDoesNotShortenTheWait)
{
    device.once(Service::GetNameList, "", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1 && line->isIdle());
    // The date jumps by 1200 s, twice the limit, while only 10 s of ticks pass. The wait has to be
    // measured in ticks.
    clock.stepDate(2 * PatienceMs);
    pass(T1Ms);
    device.releaseHeld();
    runUntilActive();
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_EQ(device.counters().connections, 1);
}

class UnansweredCommands : public CommandTest {};

TEST_F(UnansweredCommands, ACommandWhoseRequestCountsAsLostIsAcknowledgedNegatively)
{
    // 60 t1 is 6 s, so the least wait of 10 s decides when the command's request counts as lost.
    config.params.set("t1", 100);
    config.params.set("t2", 1000); // The keep-alives are answered, and keep the connection.
    runWith(Model::Direct);
    // Only the write that operates the control is left without an answer. Everything else is
    // answered, which keeps the connection and leaves the command as the one loss.
    device.on(sim::Service::Write, "$Oper", sim::Reaction::silence());
    command(1);
    ASSERT_EQ(received(), "Oper=1");
    EXPECT_EQ(acks(), "");
    // Eleven steps of a second each. The settling in between lets the device answer the
    // keep-alives; in a single jump nothing would have been answered during the wait.
    for (int waited = 0; waited <= 10'000; waited += 1000) {
        clock.advance(1000);
        settle();
    }
    EXPECT_EQ(acks(), "-1");
    EXPECT_EQ(device.counters().connections, 1);
}

} // namespace
