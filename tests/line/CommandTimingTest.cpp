// No command goes out late, twice or with another write's value, and no answer is taken for another command's.

#include "tests/line/CommandFixture.h"

using host::TagValue;
using sim::Reaction;
using sim::Service;
using sim::Value;
using testing::Contains;
using testing::Not;

namespace {

/// A TCP channel that the test can keep from writing, so that the line's requests wait in its queue.
class HeldChannel : public host::Channel {
public:
    void hold(bool held)
    {
        // Set before changed() is called, so that whoever reacts to the call already finds the new
        // state.
        m_held = held;
        changed();
    }

    void open(const kivDriver& settings) override { m_tcp->open(settings); }
    void close() override { m_tcp->close(); }
    // While held, only the write bit is masked out; the other bits pass, so the line can still
    // read what the device sends.
    uint32_t poll() override { return m_tcp->poll() & (m_held ? ~KIV_DRIVER_WRITE : ~0u); }
    int read(void* buffer, int length, uint32_t ms) override { return m_tcp->read(buffer, length, ms); }
    int write(const void* buffer, int length, uint32_t ms) override
    {
        // Zero octets written, so nothing gets out even if the line writes without looking at
        // poll() first.
        return m_held ? 0 : m_tcp->write(buffer, length, ms);
    }
    pollfd watched() override { return m_tcp->watched(); }

private:
    const std::shared_ptr<host::Channel> m_tcp = host::realChannel(KIV_KIND_TCP_CLIENT);
    // Atomic because the test sets it while the line is using the channel.
    std::atomic<bool> m_held{false};
};

class CommandTiming : public CommandTest {
protected:
    // Lets the worker go even when a failed assertion has ended the test early; otherwise it could
    // stay in the hook for up to a minute.
    ~CommandTiming() override { releaseWorker(); }

    /// Writes a value, and returns when the worker thread has stopped short of admitting it.
    void holdWorkerAt(uint8_t value, const std::string& tag = rig::Switch)
    {
        // The worker is stopped inside its own log call. exchange(true) makes only the first
        // matching message wait, so a second call in the same test would hold nothing. The flags
        // are captured as a shared pointer, so they live as long as the hook does.
        host.setLogHook([worker = m_worker](std::string_view text) {
            if (text == "MyBe COMMAND" && !worker->arrived.exchange(true))
                (void)host::waitUntil([&] { return worker->released.load(); }, std::chrono::minutes(1));
        });
        line->write(tag, TagValue::ofByte(value));
        ASSERT_SOON(m_worker->arrived);
    }

    void releaseWorker() { m_worker->released = true; }
    uint32_t writesLeftWithHost() const { return kivRoutedCount(line->record()).load(); }

    void sendTermination(const Value& oper, const std::string& object = Control)
    {
        // A report that names the Oper alone and echoes its value is a positive termination. The
        // caller chooses the echo, so it can be that of an old command or lack a component.
        device.sendPdu(sim::pdu::informationReport({device.fullName(object + "$Oper")}, {oper}));
    }

    void sendLastApplError(const Value& oper)
    {
        // The positions hold for an Oper without operTm: ctlVal, origin, ctlNum, T, Test, Check.
        // Origin is therefore oper[1] and ctlNum oper[2]; the last number is AddCause 10, blocked
        // by interlocking.
        const Value error = Value::structure({device.fullName(Control + "$Oper"), 0, oper[1], oper[2], 10});
        device.sendPdu(sim::pdu::informationReport({"/LastApplError"}, {error}));
    }

    /// The commands of models 1, 3 and 4 that have ended, as the IED log tells.
    size_t commandsEnded() const
    {
        constexpr std::string_view Ended = "Conclude FunThrCMD";
        const std::string log = iedLog();
        size_t count = 0;
        for (size_t at = log.find(Ended); at != std::string::npos; at = log.find(Ended, at + 1))
            ++count;
        return count;
    }

    /// The echo of an Oper by a device that leaves out its last component.
    static Value withoutCheck(Value oper)
    {
        // The parameter is a copy, so the Oper of the caller keeps its Check.
        oper.items.pop_back();
        return oper;
    }

    /// The echo of an Oper by a device that leaves out a component that stands ahead of ctlNum.
    static Value without(Value oper, size_t component)
    {
        // What follows moves up by one place: without origin, component 1, ctlNum stands at 1
        // instead of 2 and T at 2 instead of 3.
        oper.items.erase(oper.items.begin() + static_cast<std::ptrdiff_t>(component));
        return oper;
    }

private:
    struct Worker {
        std::atomic<bool> arrived{false};
        std::atomic<bool> released{false};
    };
    const std::shared_ptr<Worker> m_worker = std::make_shared<Worker>();
};

} // namespace

TEST_F(CommandTiming, TheLineSleepsWhileTheWorkerAdmitsAWriteAndSendsItAtOnceAfterwards)
{
    using namespace std::chrono_literals;
    runWith(Model::Direct);
    holdWorkerAt(1);
    ASSERT_SOON(line->isIdle());
    const uint64_t waits = line->waits();
    // Real time, not the test's clock, because the number of actual waits of the line's thread is
    // measured. A line that slept adds two at most; one that looked in a loop would add many.
    std::this_thread::sleep_for(200ms);
    EXPECT_LE(line->waits() - waits, 2u) << "the line looks for the worker's requests in a loop";

    const auto released = std::chrono::steady_clock::now();
    releaseWorker();
    ASSERT_SOON(received() == "Oper=1");
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - released);
    // Short enough to show that the worker wakes the line, rather than the line finding the
    // request when its own wait runs out.
    EXPECT_LT(took.count(), 150) << "the Oper has waited for the line's wait to end";
}

TEST_F(CommandTiming, TheOperGoesOutInThePassThatReadsTheAcceptedSelect)
{
    runWith(Model::SelectEnhanced);
    // Starts at the highest value, so that an Oper that never arrives fails the check below
    // instead of passing for 0.
    std::atomic<uint64_t> pollsBeforeOper{UINT64_MAX};
    device.setObserver([&](const sim::Request& request) {
        if (request.is(Service::Write, "$Oper"))
            pollsBeforeOper = line->pollsBeforeLastWrite();
    });
    command(1);
    // Taken away before the test ends, because the observer refers to a local variable.
    device.setObserver(nullptr);
    EXPECT_EQ(received(), "SBOw=1 Oper=1");
    EXPECT_EQ(pollsBeforeOper, 0u) << "the Oper has waited for the line's next pass";
}

TEST_F(CommandTiming, ALaterWriteLeavesTheValueOfAnEarlierOneAlone)
{
    runWith(Model::SelectEnhanced);
    device.once(Service::Write, "$SBOw", Reaction::hold());
    holdWorkerAt(1);
    line->write(rig::Switch, TagValue::ofByte(0));
    // The second write must have left the host before the worker goes on; only then could its 0
    // have overwritten the 1 that is still to be admitted.
    ASSERT_SOON(writesLeftWithHost() == 0 && line->isIdle());
    releaseWorker();
    ASSERT_SOON(device.counters().heldRequests == 1);
    settle();

    device.releaseHeld();
    awaitValues(rig::Switch, 1);
    EXPECT_EQ(received(), "SBOw=1 Oper=1");
    // Only the first write is acknowledged. The second met a running command on the same object;
    // it is neither sent nor answered.
    EXPECT_EQ(acks(), "+1");
}

TEST_F(CommandTiming, ASelectAcceptedAfterTheTimeOutIsNotFollowedByTheOper)
{
    runWith(Model::SelectEnhanced);
    device.once(Service::Write, "$SBOw", Reaction::hold());
    command(1);
    ASSERT_SOON(device.counters().heldRequests == 1);
    // The select is accepted by the device, but its answer arrives after the time-out. An Oper now
    // would switch long after the operator asked.
    clock.advance(PastTimeOutMs);
    device.releaseHeld();
    settle();
    EXPECT_EQ(received(), "SBOw=1");
    // A command that times out after it was sent gets no acknowledgement, neither positive nor
    // negative.
    EXPECT_EQ(acks(), "");
}

TEST_F(CommandTiming, AStepOfTheHostsDateNeitherEndsACommandNorLetsASecondRunBesideIt)
{
    runWith(Model::SelectEnhanced);
    // The date goes back by two seconds in the first round and forward beyond the time-out in the
    // second. Neither may count as elapsed time, because only advance() lets time pass for a
    // command.
    const std::pair<int64_t, uint8_t> steps[] = {{-2'000, 1}, {PastTimeOutMs, 0}};
    std::string answered;
    for (const auto& [step, value] : steps) {
        const std::string sent = std::to_string(value);
        device.clearJournal();
        device.once(Service::Write, "$SBOw", Reaction::hold());
        command(value);
        ASSERT_SOON(device.counters().heldRequests == 1);
        clock.stepDate(step);
        // The opposite value, written while the first command still waits for its select. In the
        // first round the device must see SBOw=1 Oper=1 and nothing of the 0.
        command(value ^ 1);
        device.releaseHeld();
        answered += (answered.empty() ? "+" : " +") + sent;
        EXPECT_SOON(acks() == answered) << step;
        EXPECT_EQ(received(), "SBOw=" + sent + " Oper=" + sent) << step;
    }
}

TEST_F(CommandTiming, AWriteIsRefusedAtOnceUnlessTheLineIsRunning)
{
    device = sim::exampleBay(Model::Direct);
    // The answer to the enabling of a report is kept back, which holds the line inside its
    // connection procedure.
    device.once(Service::Write, "$RptEna", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1);
    line->write(rig::Switch, TagValue::ofByte(1));
    EXPECT_SOON(acks() == "-1") << "in the connection procedure";
    device.releaseHeld();
    runUntilActive();

    device.dropConnection();
    waitUntilDown();
    // Each write has a value of its own, so that acks() shows which of them a refusal answers.
    command(2);
    EXPECT_SOON(acks() == "-1 -2") << "while down";
    runUntilActive();

    line->send(KIV_MSG_STOP);
    waitUntilDown();
    command(3);
    EXPECT_SOON(acks() == "-1 -2 -3") << "while stopped";
    line->send(KIV_MSG_RECONNECT);
    runUntilActive();
    EXPECT_EQ(received(), "");
}

TEST_F(CommandTiming, AWriteIsTakenOnceTheProcedureHasEndedBeforeTheLineIsReportedActive)
{
    runWith(Model::Direct);
    // The line is already working, but the host has not yet been told so. The same check at the
    // end proves that the command was carried out within this interval.
    ASSERT_THAT(host.states(), Not(Contains(true)));
    command(1);
    EXPECT_SOON(acks() == "+1");
    EXPECT_EQ(received(), "Oper=1");
    EXPECT_THAT(host.states(), Not(Contains(true)));
}

TEST_F(CommandTiming, AWriteIsRefusedWhileTheChannelIsOpening)
{
    struct NeverOpen : host::Channel {
        void open(const kivDriver&) override {}
        void close() override {}
        // The channel reports for good that it is connecting, so the line never gets as far as its
        // connection procedure.
        uint32_t poll() override { return KIV_DRIVER_CONNECTING; }
        int read(void*, int, uint32_t) override { return -1; }
        int write(const void*, int, uint32_t) override { return -1; }
    };
    channels = host::always(std::make_shared<NeverOpen>());
    start();
    ASSERT_SOON(host.logged("KivDriverOpen 1"));
    line->write(rig::Switch, TagValue::ofByte(1));
    EXPECT_SOON(acks() == "-1");
}

TEST_F(CommandTiming, AWriteDoesNotOutliveItsConnection)
{
    config.params.set("t0", 3000); // The line is back long before the command's time-out.
    runWith(Model::SelectEnhanced);
    holdWorkerAt(1);
    device.dropConnection();
    ASSERT_SOON(host.logged("After OnFatalErr") && line->isIdle());
    // Each probe of the condition moves the clock by 100 ms until the second connection procedure
    // has ended. The small steps keep the total below the command's time-out, which would be
    // another ground for refusal.
    ASSERT_SOON((clock.advance(100), timesLoggedBy("EndBigConnect") == 2));
    releaseWorker();
    awaitValues(rig::Switch, 1);
    settle();
    // The worker admits the write only when the second connection is up, but the write belongs to
    // the first and must not reach the device.
    EXPECT_EQ(received(), "");
    EXPECT_EQ(acks(), "-1");
}

TEST_F(CommandTiming, AWriteThatWasHeldUpBeyondItsTimeOutIsNotSent)
{
    runWith(Model::Direct);
    holdWorkerAt(1);
    clock.advance(PastTimeOutMs);
    releaseWorker();
    awaitValues(rig::Switch, 1);
    EXPECT_EQ(received(), "");
    // Nothing had been sent, so this write is refused, unlike a command that times out while
    // waiting for the device.
    EXPECT_EQ(acks(), "-1");
}

TEST_F(CommandTiming, AWriteForWhichThereIsNoRoomWaitsWithTheHost)
{
    constexpr int QueueSlots = 512;
    runWith(Model::Direct);
    // The worker is stopped at a write to another tag. That write and the 512 after it are taken
    // from the host, and the one to the switch finds no room.
    holdWorkerAt(0, rig::Indication);
    for (int i = 0; i < QueueSlots; ++i)
        line->write(rig::Indication, TagValue::ofByte(0));
    line->write(rig::Switch, TagValue::ofByte(1));
    // The wait also ends at 0, so that a line that took the last write fails at the next check and
    // not by running out of time.
    ASSERT_SOON(writesLeftWithHost() <= 1 && line->isIdle());
    EXPECT_EQ(writesLeftWithHost(), 1u);

    releaseWorker();
    EXPECT_SOON(acks() == "+1");
    EXPECT_EQ(received(), "Oper=1");
}

TEST_F(CommandTiming, ACommandForWhichTheRequestQueueHasNoRoomIsRefusedAndTheNextIsSent)
{
    constexpr size_t QueueRoom = 31; // The requests that wait in the IED's queue, at most.
    const auto channel = std::make_shared<HeldChannel>();
    // The channel has to be in place before the line starts, since it is the one the line will
    // open.
    channels = host::always(channel);
    device = sim::exampleBay(Model::Direct);
    std::vector<std::string> others;
    for (size_t i = 1; i <= QueueRoom; ++i)
        others.push_back(addControl("GGIO1$CO$SPCSO" + std::to_string(i), {}));
    runUntilActive();
    device.clearJournal();

    channel->hold(true);
    // With the channel held, these 31 requests stay in the queue, and the command after them is
    // the 32nd.
    for (const std::string& tag : others)
        line->write(tag, TagValue::ofByte(1));
    command(1);
    EXPECT_SOON(acks() == "-1");
    EXPECT_THAT(iedLog(), testing::HasSubstr("FunThrCMDDir: Error on Form buffer Send, free MMS"));
    channel->hold(false);
    EXPECT_SOON(device.requests(Service::Write, "$Oper").size() == QueueRoom);
    settle();
    EXPECT_EQ(acks(others.back()), "+1");
    // The refused command must not go out later, when the queue has room again, because the
    // operator has been told that it failed.
    EXPECT_EQ(received(), "");

    // The refusal must not leave the object occupied, so a new command is accepted and carried
    // out.
    command(0);
    EXPECT_SOON(acks() == "-1 +0");
    EXPECT_EQ(received(), "Oper=0");
}

TEST_F(CommandTiming, TheLateAnswerToATimedOutCommandIsNotTakenForThatOfTheNext)
{
    runWith(Model::Direct);
    device.once(Service::Write, "$Oper", Reaction::hold());
    command(1);
    ASSERT_SOON(received() == "Oper=1");
    clock.advance(PastTimeOutMs);
    // The second Oper gets no answer from the device itself, so any acknowledgement before the
    // test sends one could only come from the late answer to the first.
    device.once(Service::Write, "$Oper", Reaction::silence());
    command(0);
    ASSERT_SOON(received() == "Oper=1 Oper=0");

    device.releaseHeld();
    settle();
    EXPECT_EQ(acks(), "");
    // An answer is matched by its invoke id. The late one would have given "+0"; the refusal sent
    // under the second id gives "-0".
    const uint32_t second = device.requests(Service::Write, "$Oper").back().invokeId;
    device.sendPdu(sim::pdu::writeResponse(second, {sim::AccessError::AccessDenied}));
    EXPECT_SOON(acks() == "-0");
}

TEST_F(CommandTiming, LateReportsAboutEarlierCommandsDoNotEndTheRunningOne)
{
    runWith(Model::SelectEnhanced);
    device.setOutcome(Control, Outcome::NoTermination);
    command(1);
    ASSERT_SOON(device.operations(Control).size() == 1);
    clock.advance(PastTimeOutMs);
    device.setOutcome(Control, Outcome::RefuseOperPlainly);
    command(1);
    ASSERT_SOON(acks() == "-1");
    device.setOutcome(Control, Outcome::NoTermination);
    command(0);
    // Two operations after three commands, because the device refused the Oper of the second. The
    // first has timed out, the second has failed, and the third is running.
    ASSERT_SOON(device.operations(Control).size() == 2);

    const std::vector<Value> opers = device.written("$Oper");
    constexpr size_t Origin = 1;
    for (const Value& earlier : {opers.at(0), opers.at(1)}) {
        // Both earlier commands are reported in four ways: whole, without Check, without origin,
        // which moves ctlNum, and as a LastApplError. None may touch the third.
        sendTermination(earlier);
        sendTermination(withoutCheck(earlier));
        sendTermination(without(earlier, Origin));
        sendLastApplError(earlier);
    }
    settle();
    EXPECT_EQ(acks(), "-1");
    device.terminate(Control);
    EXPECT_SOON(acks() == "-1 +0");
}

TEST_F(CommandTiming, ALateTerminationWhoseControlNumberCannotBeReadDoesNotEndTheRunningOne)
{
    const std::string object = "CSWI2$CO$Pos";
    // The final true gives the Oper an operTm, so its order is ctlVal, operTm, origin, ctlNum, T,
    // Test, Check.
    const std::string tag = addControl(object, {Model::SelectEnhanced, {}, false, {}, true});
    runUntilActive();
    device.setOutcome(object, Outcome::NoTermination);
    command(1, tag);
    ASSERT_SOON(device.operations(object).size() == 1);
    clock.advance(PastTimeOutMs);
    command(0, tag);
    ASSERT_SOON(device.operations(object).size() == 2);

    const Value timedOut = device.written(object + "$Oper").at(0);
    constexpr size_t OperTm = 1;
    constexpr size_t Origin = 2;
    // Without either component ctlNum is no longer in its place. As a command has timed out
    // before, such a report could be about that one, so the running command has to go on.
    for (const size_t missing : {OperTm, Origin})
        sendTermination(without(timedOut, missing), object);
    settle();
    EXPECT_EQ(acks(tag), "");
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& text) {
                                return text.rfind("A report of IED1LD0/CSWI2$CO$Pos is taken for one of a command "
                                                  "that timed out",
                                                  0) == 0;
                            }),
              1)
        << "once a second";
    device.terminate(object);
    EXPECT_SOON(acks(tag) == "+0");
}

TEST_F(CommandTiming, ATerminationThatCarriesTheRunningCommandsNumberOrTimeEndsItThoughAnEarlierOneTimedOut)
{
    const std::string withOperTm = "CSWI2$CO$Pos";
    const std::string direct = "GGIO1$CO$SPCSO1";
    const std::string sbo = addControl(withOperTm, {Model::SelectEnhanced, {}, false, {}, true});
    const std::string enhanced = addControl(direct, {Model::DirectEnhanced});
    runUntilActive();
    constexpr size_t OperTm = 1;
    // The cases share one device and its tags, so the acknowledgements add up: the second case
    // starts with the "+0 +1" of the first.
    const struct {
        std::string tag, object;
        size_t missing;
        std::string acks;
    } cases[] = {
        {sbo, withOperTm, OperTm, "+0 +1"},           // ctlNum and T stand one place ahead
        {sbo, withOperTm, OperTm + 1, "+0 +1 +0 +1"}, // without origin
        {enhanced, direct, 1, "+1 +0 +1"},            // without origin
    };
    for (const auto& [tag, object, missing, expected] : cases) {
        SCOPED_TRACE(object + " without component " + std::to_string(missing));
        device.setOutcome(object, Outcome::NoTermination);
        const size_t operated = device.operations(object).size();
        command(1, tag);
        ASSERT_SOON(device.operations(object).size() == operated + 1);
        // The select-before-operate command times out unacknowledged, so its 1 is missing from the
        // expected list. The direct one was already acknowledged when its Oper was accepted, hence
        // the leading +1 in the third case.
        clock.advance(PastTimeOutMs);
        command(0, tag);
        ASSERT_SOON(device.operations(object).size() == operated + 2);

        // This is the echo of the running command. Its number or time has moved by one place but
        // still identifies it, so the earlier time-out must not make it doubtful.
        sendTermination(without(device.written(object + "$Oper").back(), missing), object);
        device.setOutcome(object, Outcome::Accept);
        settle();
        command(1, tag);
        EXPECT_SOON(acks(tag) == expected) << "the object takes the next write at once";
        // Three operations per case: the one that timed out, the one that was terminated, and the
        // next, which proves that the object was free again.
        EXPECT_EQ(device.operations(object).size(), operated + 3);
    }
}

TEST_F(CommandTiming, NoCommandOfAnEarlierConnectionIsAwaitedOnANewOne)
{
    runWith(Model::SelectEnhanced);
    device.setOutcome(Control, Outcome::NoTermination);
    command(1);
    ASSERT_SOON(device.operations(Control).size() == 1);
    clock.advance(PastTimeOutMs);
    command(0);
    ASSERT_SOON(device.operations(Control).size() == 2);
    // One command has timed out and one is still running. Both end with their connection, so they
    // must not cast doubt on reports of the next one.
    reconnect();

    command(1);
    ASSERT_SOON(device.operations(Control).size() == 3);
    constexpr size_t Origin = 1;
    // T is removed before origin; the other way round it would already have moved to place 2, and
    // index 3 would remove Test.
    constexpr size_t T = 3;
    // Neither the control number nor the time can be read from it.
    sendTermination(without(without(device.written("$Oper").back(), T), Origin));
    EXPECT_SOON(acks() == "+1");
}

TEST_F(CommandTiming, TheRefusalThatFollowsALastApplErrorAnswersNoLaterWrite)
{
    runWith(Model::Select);
    // The device does not answer the Oper, so the test can send the LastApplError and the refusal
    // itself, with a second command between them.
    device.once(Service::Write, "$Oper", Reaction::silence());
    command(1);
    ASSERT_SOON(received() == "SBO Oper=1");
    const sim::Request refused = device.requests(Service::Write, "$Oper").back();
    sendLastApplError(refused.values.at(0));
    EXPECT_SOON(acks() == "-1");

    // The operator tries again before the refusal of the first write has come.
    device.deselect(Control);
    device.once(Service::Write, "$Oper", Reaction::hold());
    command(0);
    ASSERT_SOON(device.counters().heldRequests == 1);
    device.sendPdu(sim::pdu::writeResponse(refused.invokeId, {sim::AccessError::AccessDenied}));
    settle();
    EXPECT_EQ(acks(), "-1");
    device.releaseHeld();
    EXPECT_SOON(acks() == "-1 +0");
    EXPECT_EQ(received(), "SBO Oper=1 SBO Oper=0");
}

TEST_F(CommandTiming, ATerminationWhoseEchoLacksAComponentEndsItsCommand)
{
    device = sim::exampleBay(Model::SelectEnhanced);
    const std::string direct = addControl("GGIO1$CO$SPCSO1", {Model::DirectEnhanced});
    runUntilActive();
    for (const std::string& tag : {rig::Switch, direct}) {
        SCOPED_TRACE(tag);
        // Cuts the object out of the tag: LD0/GGIO1$CO$SPCSO1$Oper$ctlVal becomes GGIO1$CO$SPCSO1.
        const std::string object = tag.substr(tag.find('/') + 1, tag.find("$Oper") - tag.find('/') - 1);
        device.setOutcome(object, Outcome::NoTermination);
        command(1, tag);
        ASSERT_SOON(device.operations(object).size() == 1);
        const Value echo = withoutCheck(device.written(object + "$Oper").back());
        const size_t ended = commandsEnded();
        device.sendPdu(sim::pdu::informationReport({device.fullName(object + "$Oper")}, {echo}));
        // The direct control may have its +1 before any termination, so the count of ended
        // commands is what shows that the report was recognised.
        EXPECT_SOON(acks(tag) == "+1" && commandsEnded() == ended + 1);

        device.setOutcome(object, Outcome::Accept);
        command(0, tag);
        EXPECT_SOON(acks(tag) == "+1 +0") << "the object takes no write until the time-out";
    }
}

TEST_F(CommandTiming, WhereTheControlNumberWrapsALateTerminationIsStillToldApart)
{
    runWith(Model::SelectEnhanced);
    const auto lastOper = [this] { return device.written("$Oper").back(); };
    size_t commands = 0;
    do {
        // Keeps the journal to one command per round, so that lastOper() gives the Oper just sent.
        device.clearJournal();
        line->write(rig::Switch, TagValue::ofByte(1));
        ASSERT_EQ(awaitValues(rig::Switch, ++commands).back().cause, KIV_CAUSE_POSITIVE_ACK);
    } while (lastOper()[2].asInt() != 255);

    device.clearJournal();
    device.setOutcome(Control, Outcome::NoTermination);
    command(1);
    ASSERT_SOON(received() == "SBOw=1 Oper=1");
    const Value timedOut = lastOper();
    clock.advance(PastTimeOutMs);
    command(0);
    ASSERT_SOON(received() == "SBOw=1 Oper=1 SBOw=0 Oper=0");

    sendTermination(timedOut);
    settle();
    EXPECT_EQ(host.values(rig::Switch).size(), commands);
    // A negative termination, so that the end of the running command cannot be confused with the
    // positive one sent for the old command.
    device.terminate(Control, false);
    EXPECT_EQ(awaitValues(rig::Switch, commands + 1).back().cause, KIV_CAUSE_NEGATIVE_ACK);
}

TEST_F(CommandTiming, ReportsMayComeBetweenSelectOperateAndTermination)
{
    runWith(Model::SelectEnhanced);
    device.setOutcome(Control, Outcome::NoTermination);
    device.once(Service::Write, "$Oper", Reaction::hold());
    command(0);
    ASSERT_SOON(device.counters().heldRequests == 1);
    device.change(rig::Indication, true);
    device.releaseHeld();
    device.change(rig::Indication, false);
    // The value of the first interrogation and the two changes. They arrive while the command is
    // open and must not be taken for its end.
    awaitValues(rig::Indication, 3);
    EXPECT_EQ(acks(), "");

    // Relays leave stray bits in the padding of Check.
    Value echo = device.written("$Oper").at(0);
    // Check has two bits, the upper ones of its octet. 0x38 sets three of the six padding bits
    // below them, so the echo differs in octets but not in meaning.
    echo.items.back().octets.back() |= 0x38;
    sendTermination(echo);
    device.change(rig::Breaker, Value::doublePoint(sim::position::Off));
    EXPECT_EQ(awaitValues(rig::Breaker, 2).back(), TagValue::ofByte(0));
    EXPECT_EQ(acks(), "+0");
}

TEST_F(CommandTiming, AnEarlierSelectionDoesNotPassForALaterOne)
{
    runWith(Model::Select);
    for (const Outcome outcome :
         {Outcome::Accept, Outcome::RefuseSelectPlainly, Outcome::Accept, Outcome::RefuseSelect}) {
        device.setOutcome(Control, outcome);
        const size_t before = host.values(rig::Switch).size();
        line->write(rig::Switch, TagValue::ofByte(1));
        awaitValues(rig::Switch, before + 1);
    }
    // Four selects but only two Opers: a refused select must not be followed by an Oper on the
    // strength of the success before it.
    EXPECT_EQ(received(), "SBO Oper=1 SBO SBO Oper=1 SBO");
    EXPECT_EQ(acks(), "+1 -1 +1 -1");
}

TEST_F(CommandTiming, WritesThatRaceWithAnswersAndTeardownsRunAtMostOnceAndInOrder)
{
    constexpr int Writes = 200;
    constexpr int WritesPerConnection = 50;
    const std::string tag = addControl("ATCC1$CO$TapPos", {Model::SelectEnhanced, {}, Value::integer(0, 32)});
    runUntilActive();
    // Carried out before the race starts, so that the list of operations is not empty and begins
    // with a value below those that follow.
    command(0, tag);
    awaitValues(tag, 1);
    for (int value = 1; value <= Writes; ++value) {
        line->write(tag, TagValue::ofInteger(value));
        // After every fiftieth write, four times in all, the connection is torn down without
        // waiting for the write. The others wait only until the host has handed them over, so a
        // write may meet a command that is still running.
        if (value % WritesPerConnection == 0)
            reconnect();
        else
            ASSERT_SOON(writesLeftWithHost() == 0);
    }

    std::vector<int64_t> operated;
    for (const Value& ctlVal : device.operations("ATCC1$CO$TapPos"))
        operated.push_back(ctlVal.asInt());
    // Looks for a neighbour that is not greater than the one before: 3, 3 would be a command run
    // twice, and 5, 4 one out of order.
    EXPECT_EQ(std::adjacent_find(operated.begin(), operated.end(), std::greater_equal()), operated.end());
    for (const TagValue& ack : host.values(tag)) {
        // The search relies on the ascending order checked above. A positive acknowledgement must
        // belong to a value that was operated, a negative one to a value that was not; writes
        // without an acknowledgement are not looked at.
        const bool carriedOut = std::binary_search(operated.begin(), operated.end(), ack.integer);
        EXPECT_EQ(ack.cause == KIV_CAUSE_POSITIVE_ACK, carriedOut) << ack;
    }
}
