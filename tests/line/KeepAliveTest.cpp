// The line asks a silent device for a sign of life, but only while it is connected.

#include "tests/line/LineFixture.h"

using sim::Reaction;
using sim::Service;
using testing::HasSubstr;

namespace {

// With t1 and t2 equal, a quiet device is asked at the first period; tests that need the two apart
// set t2 anew before run().
class KeepAlive : public LineTest {
protected:
    static constexpr int PeriodMs = 100'000;
    static constexpr int PatiencePeriods = 60; ///< As long as a device may leave its requests unanswered.

    KeepAlive()
    {
        config.params.set("t1", PeriodMs);
        config.params.set("t2", PeriodMs);
    }

    /// The procedure asks for the domains too, and is not counted.
    void run()
    {
        runUntilActive();
        device.clearJournal();
    }

    size_t keepAlives() const
    {
        const auto lists = device.requests(Service::GetNameList);
        // Other name lists use the same service, so only those that ask for domains are counted.
        return std::count_if(lists.begin(), lists.end(),
                             [](const sim::Request& list) { return list.objectClass == sim::ObjectClass::Domain; });
    }

    void pass(int periods)
    {
        for (int i = 0; i < periods; ++i) {
            clock.advance(PeriodMs);
            // One period at a time, with the line idle in between, so that each expiry is dealt
            // with before the next.
            ASSERT_SOON(line->isIdle());
        }
    }

    /// The device is asked once: while a request waits, another would tell no more, and would take a command's place.
    void leaveUnanswered(int periods)
    {
        const size_t before = keepAlives();
        device.on(Service::GetNameList, "", Reaction::silence());
        pass(periods);
        // Exactly one more, however many periods have passed. The rule is then cleared, but the
        // request already swallowed stays unanswered.
        ASSERT_SOON(keepAlives() == before + 1);
        device.clearRules();
    }
};

TEST_F(KeepAlive, IsSentAtT1AfterT2OfSilence)
{
    // With t1 at 100 s and t2 at 150 s, the check at 100 s finds too short a silence and the one
    // at 200 s sends. The answer starts the silence anew, so 300 s sends nothing. The report then
    // does the same: nothing at 400 s, the second request at 500 s.
    config.params.set("t2", PeriodMs * 3 / 2);
    run();
    const auto sentAfterAPeriod = [&] {
        pass(1);
        settle();
        return keepAlives();
    };
    EXPECT_EQ(sentAfterAPeriod(), 0u);
    EXPECT_EQ(sentAfterAPeriod(), 1u);
    EXPECT_EQ(sentAfterAPeriod(), 1u);
    device.change(rig::Power, 1.0);
    awaitValues(rig::Power, 2);
    EXPECT_EQ(sentAfterAPeriod(), 1u);
    EXPECT_EQ(sentAfterAPeriod(), 2u);
}

TEST_F(KeepAlive, TheSilenceIsNotMovedByAStepOfTheHostsDate)
{
    config.params.set("t2", PeriodMs * 3 / 2);
    run();
    // By the date, 300 s would seem to have passed at the next check, enough to send. The step
    // back later makes the date show no silence at all when 200 s have really passed.
    clock.stepDate(2 * PeriodMs);
    pass(1);
    settle();
    EXPECT_EQ(keepAlives(), 0u) << "The device has been silent for less than t2";
    clock.stepDate(-4 * PeriodMs);
    pass(1);
    settle();
    EXPECT_EQ(keepAlives(), 1u) << "It has been silent for t2";
}

TEST_F(KeepAlive, ThatIsRefusedOrRejectedCountsAsAnswered)
{
    run();
    for (const Reaction& refusal : {Reaction::confirmedError(sim::error::NonExistent), Reaction::reject()}) {
        device.once(Service::GetNameList, "", refusal);
        pass(1);
        settle();
    }
    EXPECT_THAT(iedLog(), HasSubstr("ConfirmedErrorPDU after Req:getNameList with InvID="));
    EXPECT_THAT(iedLog(), HasSubstr("    Class=access;Code=object_non_existent"));
    EXPECT_THAT(iedLog(), HasSubstr("Try Parse reject PDU"));

    device.clearJournal();
    // The two refused requests came before these 59 periods. Had they counted as unanswered, the
    // patience would run out in here.
    leaveUnanswered(PatiencePeriods - 1);
    EXPECT_EQ(timesLoggedBy("OnFatalErr"), 0);
}

TEST_F(KeepAlive, ADeviceThatAnswersNoneIsAskedOnceAndGivenUp)
{
    run();
    leaveUnanswered(PatiencePeriods - 1);
    EXPECT_TRUE(line->isActive());

    // The request went out at the end of the first period, so after 59 periods it has waited for
    // 58; two more make it the full 60.
    pass(2);
    waitUntilDown();
    EXPECT_FALSE(line->isActive());
    EXPECT_THAT(iedLog(), HasSubstr("has not answered getNameList"));
    const std::vector<host::Recorder::LogLine> log = host.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const host::Recorder::LogLine& entry) {
        return entry.level == KIV_LOG_ERROR && entry.text.find("The device has not answered getNameList for ") == 0;
    })) << "The operator hears of it as of any other give-up";

    // Counted before the line connects again, since the procedure adds a request of its own.
    EXPECT_EQ(keepAlives(), 1u);
    runUntilActive();
    // The request of the old connection must not bring down the new one.
    EXPECT_EQ(timesLoggedBy("OnFatalErr"), 1);
}

TEST_F(KeepAlive, AnUnansweredOneDoesNotHinderTheRelease)
{
    run();
    leaveUnanswered(PatiencePeriods - 1);
    line->finish();
    EXPECT_SOON(device.counters().associated == 0);
    // run() cleared the journal after the reservation, so only the write that gives it back is
    // left.
    EXPECT_THAT(device.written("urcbSpare01$Resv"), testing::ElementsAre(false));
    EXPECT_EQ(timesLoggedBy("OnFatalErr"), 1);
}

TEST_F(KeepAlive, AStoppedLineMakesNoRequestsAndStaysStopped)
{
    // File scans are switched on so that t3, too, would have something to ask for if the stop did
    // not hold.
    config.params.set("FileManip", true);
    config.params.set("t3", PeriodMs);
    run();
    line->send(KIV_MSG_STOP);
    waitUntilDown();
    const std::string logAtStop = iedLog();
    EXPECT_THAT(logAtStop.substr(logAtStop.find("function: OnFatalErr")), HasSubstr("Change ied status = 12"));

    pass(PatiencePeriods);
    EXPECT_TRUE(line->hasFlag(KIV_LINE_STOP));
    EXPECT_EQ(device.counters().connections, 1);
    // An unchanged log shows that no timer did anything in 60 periods, not even a failed attempt.
    EXPECT_EQ(iedLog(), logAtStop);

    // The stop flag goes only with this message; until then no passing of time brings the line
    // back.
    line->send(KIV_MSG_DISCONNECT);
    ASSERT_SOON(!line->hasFlag(KIV_LINE_STOP));
    runUntilActive();
    EXPECT_EQ(keepAlives(), 1u) << "Only the procedure's own request";
}

} // namespace
