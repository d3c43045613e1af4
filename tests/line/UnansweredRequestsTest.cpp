// A device that leaves a request unanswered for 60 t1 is given up, and the line connects again after t0. The wait runs
// from the oldest request that is still unanswered, so a device that answers slowly keeps its connection.

#include "tests/line/LineFixture.h"

using sim::Reaction;
using sim::Service;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class UnansweredRequests : public LineTest {
protected:
    static constexpr int T1Ms = 10'000;
    static constexpr int PatienceMs = 60 * T1Ms;

    UnansweredRequests() { config.params.set("t1", T1Ms); }

    /// The lines of the host's log that give a connection up.
    std::vector<std::string> givingUp() const
    {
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
        clock.advance(ms);
        ASSERT_SOON(line->isIdle());
    }
};

TEST_F(UnansweredRequests, ADeviceSilentAtAStepOfTheConnectionIsGivenUpAndConnectedAgain)
{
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
        line.reset();
        ASSERT_SOON(device.counters().associated == 0);
        const size_t givenUp = givingUp().size();
        const int connections = device.counters().connections;
        device.clearJournal();
        device.once(step.service, step.nameEnd, Reaction::silence());
        start();
        ASSERT_SOON(!device.requests(step.service, step.nameEnd).empty() && line->isIdle());

        pass(PatienceMs - T1Ms);
        EXPECT_EQ(givingUp().size(), givenUp);
        EXPECT_EQ(device.counters().connections, connections + 1);
        pass(2 * T1Ms);
        waitUntilDown();
        ASSERT_EQ(givingUp().size(), givenUp + 1);
        EXPECT_THAT(givingUp().back(), HasSubstr("has not answered " + std::string(step.unanswered) + " for 6"));
        runUntilActive();
        EXPECT_EQ(device.counters().connections, connections + 2);
    }
}

TEST_F(UnansweredRequests, ADeviceThatAnswersEachRequestSlowlyKeepsItsConnection)
{
    constexpr int AnswerMs = PatienceMs * 2 / 3; // Any two answers together take longer than the line waits for one.
    device.addRule([](const sim::Request&) { return Reaction::hold(); });
    start();
    int answers = 0;
    while (timesLoggedBy("EndBigConnect") == 0) {
        ASSERT_SOON(device.counters().heldRequests > 0 && line->isIdle());
        pass(AnswerMs);
        device.releaseHeld();
        ++answers;
        ASSERT_SOON(device.counters().heldRequests > 0 || timesLoggedBy("EndBigConnect") > 0);
    }
    device.clearRules();
    device.releaseHeld();
    runUntilActive();
    EXPECT_GT(answers, 10);
    EXPECT_THAT(givingUp(), IsEmpty());
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(UnansweredRequests, ARunningDeviceThatStopsAnsweringReadsIsGivenUpAndReadAgain)
{
    constexpr int PollMs = 6 * T1Ms;
    config.params.set("t2", PollMs);
    config.params.set("notUseRep", true);
    runUntilActive();
    pass(PollMs);
    awaitValues(rig::Power, 1);
    settle();

    device.on(Service::Read, "", Reaction::silence());
    device.clearJournal();
    pass(PollMs);
    ASSERT_SOON(!device.requests(Service::Read).empty());
    const size_t reads = device.requests(Service::Read).size();
    int waited = 0;
    for (; waited + PollMs <= PatienceMs - T1Ms; waited += PollMs)
        pass(PollMs);
    pass(PatienceMs - T1Ms - waited);
    EXPECT_EQ(device.requests(Service::Read).size(), reads) << "No poll begins while the one before is unanswered";
    EXPECT_THAT(givingUp(), IsEmpty());

    pass(2 * T1Ms);
    waitUntilDown();
    EXPECT_THAT(givingUp(), ElementsAre(HasSubstr("has not answered read IED1LD0/")));
    device.clearRules();
    runUntilActive();
    pass(PollMs);
    awaitValues(rig::Power, 2);
    EXPECT_EQ(device.counters().connections, 2);
}

} // namespace
