// Data sets that no report serves are read at every t2.

#include "tests/line/LineFixture.h"

using host::TagValue;
using sim::Reaction;
using sim::Service;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Lets the line read data sets by poll and checks what reaches the host. Time is moved by hand:
// advancing the clock by t2 makes a poll due, and settle() lets its work finish. A test first
// describes its sets, variables and tags, then calls run(), which brings the line up and clears
// the journal, so that readSizes() sees only what was read after that. Rules set on the device
// hold, refuse or swallow single reads, which is how answers are made to come late, in another
// order or not at all.
class Polling : public LineTest {
protected:
    static constexpr int PollMs = 600'000;
    static constexpr int MembersPerRead = 30;
    /// Reads that a poll has on the way at once: one fewer than the line proposes, so that a command finds a place.
    static constexpr int MostOutstanding = 4;

    Polling() { config.params.set("t2", PollMs); }

    void run()
    {
        runUntilActive();
        device.clearJournal();
    }

    void poll()
    {
        clock.advance(PollMs);
        settle();
    }

    static std::string counter(int i) { return "LD0/GGIO2$ST$Cnt" + std::to_string(i); }

    /// Gives the device so many plain variables, each holding its number.
    std::vector<rig::Member> addCounters(int count)
    {
        std::vector<rig::Member> members;
        for (int i = 0; i < count; ++i) {
            device.addVariable(counter(i), i);
            members.push_back({counter(i), {{counter(i)}}});
        }
        return members;
    }

    /// A set that the device lacks, in which the first read brings Early's value and the third its q and t.
    /// With Late it is the other way round.
    void describeSetWithDetachedStamps()
    {
        const auto value = [](const std::string& object) {
            return rig::Member{object + "$stVal", rig::object(object).elements};
        };
        std::vector<rig::Member> members = {value(Early), {Late + "$q"}, {Late + "$t"}};
        // The 60 counters push the two halves apart. Of the 66 members, the first read takes
        // Early's value, Late's q and t and counters 0 to 26, the second takes counters 27 to 56,
        // and the third takes the last three counters, Late's value and Early's q and t. Tests
        // that name a member to pick a read rely on this layout.
        for (const rig::Member& member : addCounters(2 * MembersPerRead))
            members.push_back(member);
        members.insert(members.end(), {value(Late), {Early + "$q"}, {Early + "$t"}});
        description.dataSet("LD0/LLN0$Absent", members);
        for (const std::string& object : {Early, Late}) {
            device.addStatus(object, 0);
            config.tags.push_back(host::signalTag(object + "$stVal", KIV_TYPE_INTEGER));
        }
    }

    std::vector<size_t> readSizes() const
    {
        std::vector<size_t> sizes;
        for (const sim::Request& read : device.requests(Service::Read))
            sizes.push_back(read.names.size());
        return sizes;
    }

    const std::string Early = "LD0/GGIO3$ST$Early";
    const std::string Late = "LD0/GGIO3$ST$Late";
};

} // namespace

TEST_F(Polling, ASetThatTheDeviceLacksIsReadInChunksToTheRightTags)
{
    description.dataSet("LD0/LLN0$Empty", {}).dataSet("LD0/LLN0$Absent", addCounters(65));
    // These members lie at the edges of the chunks 0 to 29, 30 to 59 and 60 to 64. Each counter
    // holds its own index, so an answer given to the neighbouring tag would show a wrong number.
    for (const int i : {0, 29, 30, 64})
        config.tags.push_back(host::signalTag(counter(i), KIV_TYPE_INTEGER));
    run();
    poll();
    for (const int i : {0, 29, 30, 64})
        EXPECT_THAT(awaitValues(counter(i), 1), ElementsAre(TagValue::ofInteger(i)));
    EXPECT_THAT(readSizes(), ElementsAre(30, 30, 5)) << "and the reported sets are not read";
}

TEST_F(Polling, ASetWithoutAFreeBlockIsReadWithItsQualityAndTime)
{
    // With both blocks held by others, no report is left to bring Indication, and its value can
    // only come from the poll.
    device.holdBlock("LLN0$BR$brcbEvents01");
    device.holdBlock("LLN0$RP$urcbSpare01");
    run();
    device.change(rig::Indication, true, sim::quality::Test, sim::at(1'700'000'000));
    poll();
    const std::vector<TagValue> values = awaitValues(rig::Indication, 1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].integer, 1);
    EXPECT_NE(values[0].flags, 0u);
    EXPECT_EQ(values[0].sourceTime, 1'700'000'000);
    EXPECT_THAT(awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));
}

TEST_F(Polling, ASetIsPolledOnlyOnTheConnectionsThatDoNotReportIt)
{
    const std::string events = "LLN0$BR$brcbEvents01";
    device.holdBlock("LLN0$RP$urcbSpare01"); // Which would otherwise report the set where its own block is taken.
    const auto readsOfTheBreaker = [this] {
        size_t reads = 0;
        for (const sim::Request& read : device.requests(Service::Read))
            reads += std::count(read.names.begin(), read.names.end(), "IED1LD0/XCBR1$ST$Pos");
        return reads;
    };
    // Polled, then reported, then polled again, so that a choice carried over from the connection
    // before would show in either direction.
    for (const sim::Holder holder : {sim::Holder::Enabled, sim::Holder::Nobody, sim::Holder::Enabled}) {
        const bool reported = holder == sim::Holder::Nobody;
        SCOPED_TRACE(reported ? "reported" : "polled");
        // The block changes hands before the line connects, because it is on connecting that the
        // line settles whether the set is reported or polled.
        device.holdBlock(events, holder);
        if (line)
            reconnect();
        else
            runUntilActive();
        ASSERT_EQ(device.block(events).enabled && device.block(events).owner > 0, reported);
        device.clearJournal();
        // Counted only now, since connecting may itself bring a value, which must not pass for the
        // change that follows.
        const size_t before = host.values(rig::Indication).size();
        device.change(rig::Indication, true);
        poll();
        EXPECT_EQ(readsOfTheBreaker(), reported ? 0u : 1u);
        awaitValues(rig::Indication, before + 1);
        settle();
        EXPECT_EQ(host.values(rig::Indication).size(), before + 1) << "Once, by report or by poll";
        // Back to false, so that setting it to true in the next round is a change again.
        device.change(rig::Indication, false);
        settle();
    }
}

TEST_F(Polling, WithNotUseRepEverySetIsReadAndNoBlockTaken)
{
    config.params.set("notUseRep", true);
    // Called directly, since run() would clear the journal and with it the writes of the first
    // connection, which the last check must be able to see.
    runUntilActive();
    poll();
    reconnect();
    device.change(rig::Power, 20.0);
    poll();
    EXPECT_THAT(awaitValues(rig::Power, 2), ElementsAre(TagValue::ofDouble(1500), TagValue::ofDouble(20)));
    EXPECT_THAT(awaitValues(rig::Breaker, 2), ElementsAre(TagValue::ofByte(1), TagValue::ofByte(1)));
    EXPECT_THAT(device.requests(Service::Write), IsEmpty());
}

TEST_F(Polling, EachReadFitsThePduSizeThatTheDeviceGrants)
{
    constexpr int Members = 2 * MembersPerRead;
    constexpr size_t Granted = 1000; // Less than a read of 30 such names takes.
    const auto meter = [](int i) { return "LD0/GGIO2$ST$MeteredEnergyCounter" + std::to_string(i); };
    // A device that names a limit of 1000 must get reads of fewer than 30 names. One that does not
    // name it cannot bind the line, so the 60 members go out as two reads of 30, as they do under
    // a limit of 65000. Where EndConnection is set, a request that is too large would cost the
    // connection, and the count of connections at the end would not be 1.
    const struct {
        size_t pduSize;
        bool named;
        sim::LargerRequest larger;
        bool readsOf30;
    } cases[] = {{Granted, true, sim::LargerRequest::EndConnection, false},
                 {Granted, false, sim::LargerRequest::Serve, true},
                 {65000, true, sim::LargerRequest::EndConnection, true}};
    for (const auto& [pduSize, named, larger, readsOf30] : cases) {
        SCOPED_TRACE(testing::Message() << pduSize << (named ? " granted" : " not named"));
        // Each case has a bay of its own, so that its connections are counted from none and no
        // grant of an earlier case applies.
        LineUnderTest bay;
        bay.config.params.set("t2", PollMs);
        bay.device.configure([&](sim::Settings& settings) {
            settings.pduSize = pduSize;
            settings.namesPduSize = named;
            settings.largerRequest = larger;
        });
        std::vector<rig::Member> members;
        for (int i = 0; i < Members; ++i) {
            bay.device.addVariable(meter(i), i);
            members.push_back({meter(i), {{meter(i)}}});
        }
        bay.description.dataSet("LD0/LLN0$Absent", members);
        for (const int i : {0, Members - 1})
            bay.config.tags.push_back(host::signalTag(meter(i), KIV_TYPE_INTEGER));
        bay.runUntilActive();
        bay.device.clearJournal();
        bay.clock.advance(PollMs);

        for (const int i : {0, Members - 1})
            EXPECT_THAT(bay.awaitValues(meter(i), 1), ElementsAre(TagValue::ofInteger(i)));
        const std::vector<sim::Request> reads = bay.device.requests(Service::Read);
        if (readsOf30)
            EXPECT_EQ(reads.size(), 2u);
        for (const sim::Request& read : reads) {
            if (named)
                EXPECT_LE(read.pdu.size(), pduSize) << read.names.size() << " names";
        }
        EXPECT_EQ(bay.device.counters().connections, 1);
    }
}

TEST_F(Polling, AMemberWhoseReadAloneExceedsTheGrantedPduSizeCostsOnlyItself)
{
    constexpr size_t Granted = 200;
    // With its prefix the name has 213 characters, so it exceeds the 200 bytes granted even before
    // the rest of the request is added.
    const std::string huge = "LD0/GGIO4$ST$" + std::string(200, 'H');
    device.configure([](sim::Settings& settings) {
        settings.pduSize = Granted;
        settings.largerRequest = sim::LargerRequest::Serve; // which shows what the line sends
    });
    std::vector<rig::Member> members = addCounters(MembersPerRead);
    device.addVariable(huge, 1);
    // Placed between counters 0 and 1, so that a line which gave up the rest of the set after the
    // huge member would leave counter 1 without values.
    members.insert(members.begin() + 1, {huge, {{huge}}});
    description.dataSet("LD0/LLN0$Absent", members);
    for (const std::string& tag : {counter(0), huge, counter(1)})
        config.tags.push_back(host::signalTag(tag, KIV_TYPE_INTEGER));
    run();

    const auto namesIt = [&](const std::string& text) { return text.find(huge.substr(4)) != std::string::npos; };
    for (const int connection : {1, 2}) {
        SCOPED_TRACE(connection);
        for (const int poll : {1, 2}) {
            this->poll();
            // The host keeps its values over a reconnect, so the count goes on: the first poll of
            // the second connection is number 3.
            const size_t polls = 2 * (connection - 1) + poll;
            EXPECT_EQ(awaitValues(counter(1), polls).back(), TagValue::ofInteger(1));
            // The member that cannot be read still gives the host one flagged value at each poll,
            // whereas the error is logged only at the first poll of a connection.
            const std::vector<TagValue> unread = awaitValues(huge, polls);
            EXPECT_EQ(unread.size(), polls);
            EXPECT_EQ(unread.back().flags, KIV_QUALITY_UNDEFINED_POSITION);
        }
        const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(), namesIt), connection) << "once for each connection";
        if (connection == 1)
            reconnect();
    }
    for (const sim::Request& read : device.requests(Service::Read))
        EXPECT_LE(read.pdu.size(), Granted);
}

TEST_F(Polling, AHugeSetIsReadAsTheAnswersCome)
{
    constexpr int Reads = 61;
    // One variable stands for all but the last, so that the connection procedure stays short.
    const std::vector<rig::Member> counters = addCounters(2);
    // 61 * 30 - 1 = 1829 copies of counter 0 and then counter 1 make exactly 61 full reads. The
    // only tag belongs to the last member, so its value tells that the last read has been
    // answered.
    std::vector<rig::Member> members(Reads * MembersPerRead - 1, counters[0]);
    members.push_back(counters[1]);
    description.dataSet("LD0/LLN0$Absent", members);
    config.tags.push_back(host::signalTag(counter(1), KIV_TYPE_INTEGER));
    config.debugLevel = KIV_LOG_INFO;
    run();

    device.on(Service::Read, "", Reaction::hold());
    poll();
    ASSERT_SOON(device.counters().heldRequests >= MostOutstanding);
    poll();
    EXPECT_EQ(device.counters().heldRequests, size_t{MostOutstanding});
    // The rule goes before the held reads are released, because their answers let the line send
    // the remaining 57, which would otherwise be held in turn.
    device.clearRules();
    device.releaseHeld();
    awaitValues(counter(1), 1);
    settle();
    EXPECT_EQ(readSizes().size(), size_t{Reads}) << "No poll begins before the last has been sent";
    EXPECT_EQ(device.counters().connections, 1);
    EXPECT_EQ(device.counters().associated, 1);
}

TEST_F(Polling, APollBeginsOnlyWhenTheOneBeforeHasBeenAnswered)
{
    const std::vector<rig::Member> counters = addCounters(2);
    // 119 copies and one more member make four full reads, as many as may be on the way at once.
    // The poll is therefore sent completely and only its answers are missing, unlike that of the
    // huge set, which is still being sent.
    std::vector<rig::Member> members(MostOutstanding * MembersPerRead - 1, counters[0]);
    members.push_back(counters[1]);
    description.dataSet("LD0/LLN0$Absent", members);
    config.tags.push_back(host::signalTag(counter(1), KIV_TYPE_INTEGER));
    run();

    device.on(Service::Read, "", Reaction::hold());
    poll();
    ASSERT_SOON(device.counters().heldRequests >= MostOutstanding);
    // Two more periods, but not three, after which the unanswered reads would count as lost and a
    // new poll could begin.
    poll();
    poll();
    EXPECT_EQ(device.counters().heldRequests, size_t{MostOutstanding}) << "A device slower than t2 has no more to do";
    device.clearRules();
    device.releaseHeld();
    awaitValues(counter(1), 1);
    settle();
    // Still four: the two periods that passed meanwhile are not made up for. Only the next one
    // brings four more reads.
    EXPECT_EQ(readSizes().size(), size_t{MostOutstanding});
    poll();
    awaitValues(counter(1), 2);
    settle();
    EXPECT_EQ(readSizes().size(), size_t{2 * MostOutstanding});
}

TEST_F(Polling, AValueWaitsForTheQualityAndTimeThatAnotherReadBrings)
{
    describeSetWithDetachedStamps();
    run();
    for (const std::string& object : {Early, Late})
        device.change(object + "$stVal", 7, sim::quality::Test, sim::at(1'700'000'000));
    // Early's value comes two reads before its q and t and has to wait for them, while Late's q
    // and t are there first and have to be kept for the value. Exactly one value each shows that
    // none was given out early without its stamp.
    poll();
    for (const std::string& object : {Early, Late}) {
        const std::vector<TagValue> values = awaitValues(object + "$stVal", 1);
        ASSERT_EQ(values.size(), 1u) << object;
        EXPECT_EQ(values[0].integer, 7) << object;
        EXPECT_NE(values[0].flags, 0u) << object;
        EXPECT_EQ(values[0].sourceTime, 1'700'000'000) << object;
    }
}

TEST_F(Polling, TheAnswersOfOnePollAreOneArrivalWhateverTheirOrder)
{
    describeSetWithDetachedStamps();
    run();
    int value = 0;
    for (const std::string& lastAnswered : {Early, Late}) {
        SCOPED_TRACE(lastAnswered + " is answered last");
        ++value;
        for (const std::string& object : {Early, Late})
            device.change(object + "$stVal", value, sim::quality::Test, sim::at(1'700'000'000 + value));
        // The rule matches the one read that holds this value, the first for Early and the third
        // for Late. Releasing it after poll() has settled makes its answer the last of the three.
        device.once(Service::Read, lastAnswered + "$stVal", Reaction::hold());
        // Early's count serves for both objects, since each poll gives each of them one value.
        const size_t before = host.values(Early + "$stVal").size();
        poll();
        device.releaseHeld();
        settle();
        for (const std::string& object : {Early, Late}) {
            const std::vector<TagValue> values = host.values(object + "$stVal");
            ASSERT_EQ(values.size(), before + 1) << object << ", at once";
            EXPECT_EQ(values.back().integer, value) << object;
            EXPECT_NE(values.back().flags, 0u) << object;
            EXPECT_EQ(values.back().sourceTime, 1'700'000'000 + value) << object;
        }
    }
}

TEST_F(Polling, AValueWhoseQualityWasInARefusedReadIsDoubtful)
{
    describeSetWithDetachedStamps();
    run();
    poll();
    for (const std::string& object : {Late, Early}) {
        const size_t before = host.values(object + "$stVal").size();
        // Late's q is in the first read and Early's in the third, and the object's value is in the
        // other of the two, which is answered. The value is thus known but not its quality, and it
        // is delivered flagged instead of being kept back.
        device.once(Service::Read, object + "$q", Reaction::confirmedError());
        poll();
        EXPECT_EQ(awaitValues(object + "$stVal", before + 1).back().flags, KIV_QUALITY_UNDEFINED_POSITION) << object;
    }
}

TEST_F(Polling, APollThatALostConnectionCutShortLeavesNothingBehind)
{
    describeSetWithDetachedStamps();
    run();
    // The second read, which holds counter 30, and the third, which holds Early's q, go
    // unanswered. The first is answered, so at the reconnect Early's value is still waiting for
    // its stamp and must be dropped with the poll.
    device.once(Service::Read, counter(MembersPerRead), Reaction::silence());
    device.once(Service::Read, Early + "$q", Reaction::silence());
    poll();
    reconnect();
    EXPECT_THAT(host.values(Early + "$stVal"), IsEmpty());
    poll();
    EXPECT_THAT(awaitValues(Early + "$stVal", 1), ElementsAre(TagValue::ofInteger(0)));
}

TEST_F(Polling, ARequestThatWasNeverAnsweredDoesNotTakeTheAnswerOfALaterReadWithItsInvokeId)
{
    constexpr int Sets = 200;
    constexpr int InvokeIds = 30'000;
    const std::vector<rig::Member> counters = addCounters(2);
    // Only set 0 holds counter 0, whose value is 0; the other 199 hold counter 1, whose value is
    // 1. An answer matched to the wrong request would therefore give counter 0 a 1.
    for (int i = 0; i < Sets; ++i)
        description.dataSet("LD0/LLN0$Absent" + std::to_string(i), {counters[i == 0 ? 0 : 1]});
    for (const int i : {0, 1})
        config.tags.push_back(host::signalTag(counter(i), KIV_TYPE_INTEGER));
    config.debugLevel = KIV_LOG_INFO;
    // An unanswered read would hold up the polls for three of them; a listing that goes unanswered counts as lost at
    // the next t3, and its invoke id must not come back while the connection lasts.
    config.params.set("FileManip", true);
    // With t3 equal to t2, one step of the clock makes both the listing and the next poll due.
    config.params.set("t3", PollMs);
    run();

    device.once(Service::FileDirectory, "", Reaction::silence());
    // Runs for 0, 200 and so on up to 30000, which is 151 polls or 30200 reads, enough for the
    // invoke ids to come round to that of the unanswered listing.
    for (int reads = 0; reads <= InvokeIds; reads += Sets) {
        const size_t delivered = host.valueCount();
        device.clearJournal();
        clock.advance(PollMs);
        // The next poll begins only when this one has been answered.
        ASSERT_SOON(host.valueCount() >= delivered + Sets && line->isIdle());
    }
    EXPECT_THAT(awaitValues(counter(0), InvokeIds / Sets), testing::Each(TagValue::ofInteger(0)));
    EXPECT_EQ(device.counters().connections, 1);
}

TEST_F(Polling, AReadLeftUnansweredCountsAsLostAfterThreePollsAndAtLeastTenSeconds)
{
    struct Case {
        int pollMs;
        int periodsToLoss;
    };
    description.dataSet("LD0/LLN0$Absent", addCounters(1));
    config.tags.push_back(host::signalTag(counter(0), KIV_TYPE_INTEGER));
    // Three polls of 600 s are far beyond ten seconds, so three periods decide. Three polls of 2 s
    // would be only 6 s, so the ten seconds decide, which is five periods.
    for (const Case& c : {Case{PollMs, 3}, Case{2'000, 5}}) {
        SCOPED_TRACE(c.pollMs);
        line.reset();
        // The old line must have left the device before the next connects with the new t2. The
        // host stays the same, which is why values are counted from those it already has.
        ASSERT_SOON(device.counters().associated == 0);
        config.params.set("t2", c.pollMs);
        const auto pollOnce = [&] {
            clock.advance(c.pollMs);
            settle();
        };
        run();
        const size_t earlier = host.values(counter(0)).size();
        pollOnce();
        const size_t before = awaitValues(counter(0), earlier + 1).size();

        device.once(Service::Read, "", Reaction::silence());
        device.clearJournal();
        // The first pass sends the read that stays unanswered, so after the loop one period fewer
        // than the limit has gone by. The poll after the loop completes it: the loss is told and a
        // second read goes out.
        for (int poll = 1; poll <= c.periodsToLoss; ++poll) {
            pollOnce();
            EXPECT_EQ(host.values(counter(0)).size(), before) << "at poll " << poll;
            EXPECT_EQ(readSizes().size(), 1u) << "at poll " << poll;
        }
        pollOnce();
        const std::vector<TagValue> values = awaitValues(counter(0), before + 2);
        ASSERT_EQ(values.size(), before + 2);
        EXPECT_EQ(values[before].integer, 0);
        EXPECT_EQ(values[before].flags, KIV_QUALITY_UNDEFINED_POSITION) << "Its last value, flagged";
        EXPECT_EQ(values[before + 1], TagValue::ofInteger(0)) << "The next poll, at once";
        EXPECT_EQ(readSizes().size(), 2u);
    }
}

TEST_F(Polling, AnAnswerThatCameWhileTheLineWasHeldUpIsNotTakenForLost)
{
    description.dataSet("LD0/LLN0$Absent", addCounters(1));
    config.tags.push_back(host::signalTag(counter(0), KIV_TYPE_INTEGER));
    run();
    device.on(Service::Read, "", Reaction::hold());
    poll();
    ASSERT_SOON(device.counters().heldRequests == 1);
    EXPECT_THAT(host.values(counter(0)), IsEmpty());

    struct Hold {
        std::atomic<bool> armed{true}, arrived{false}, released{false};
    };
    // Shared with the hook, which belongs to the host and may be called after this test body has
    // returned.
    const auto hold = std::make_shared<Hold>();
    // Only the first state report blocks, since exchange() disarms the hook. The wait ends after a
    // minute by itself, so a failed assertion that returns before the release cannot hang the line
    // for good.
    host.setLogHook([hold](std::string_view text) {
        if (text == "Оповещение о состоянии" && hold->armed.exchange(false)) {
            hold->arrived = true;
            (void)host::waitUntil([&] { return hold->released.load(); }, std::chrono::minutes(1));
        }
    });
    clock.advance(1000); // for a state report, in which the host holds the line up
    ASSERT_SOON(hold->arrived);
    device.clearRules();
    device.releaseHeld();
    // The answer must have left the device before the clock moves on, so that it is waiting for
    // the line while the line is still held up.
    ASSERT_SOON(device.counters().heldRequests == 0 && device.counters().pendingOutput == 0);
    // Long enough for the read to count as lost. When the line goes on, it finds both the elapsed
    // time and the answer, and the answer has to win.
    clock.advance(3 * PollMs);
    hold->released = true;

    awaitValues(counter(0), 1);
    settle();
    EXPECT_THAT(host.values(counter(0)), testing::Each(TagValue::ofInteger(0))) << "None flagged";
}
