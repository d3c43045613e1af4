/*
 * Runs a line against a simulated device and checks how it captures, resumes and releases the
 * device's report blocks. A test shapes the device and the description first, then starts the
 * line, and afterwards reads the device's journal of requests and the values that reached the
 * host. The fixture turns the journal into short strings, so that the order of the requests for
 * one block can be compared as a whole. Because the journal goes on growing, a test clears it
 * before the phase that it wants to look at. A parameterized fixture further down varies what a
 * block names when it is read.
 */
#include "tests/line/LineFixture.h"

using host::TagValue;
using sim::Reaction;
using sim::Service;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Block names stand without the logical device here, whereas the value of a DatSet carries it, as
// in "IED1LD0/LLN0$Other".
const std::string Events = "LLN0$BR$brcbEvents01";
const std::string Spare = "LLN0$RP$urcbSpare01";

/// Gives the read answers another tag for the first field that is encoded so, which makes the line unable to take it.
Reaction retagging(sim::Bytes field, uint8_t tag)
{
    // The tag is the first octet of an encoded field, so overwriting that one octet changes the
    // type and leaves the length and the contents alone. An answer that does not hold the field
    // passes unchanged.
    return Reaction::transform([field = std::move(field), tag](sim::Bytes answer) {
        const auto at = std::search(answer.begin(), answer.end(), field.begin(), field.end());
        if (at != answer.end())
            *at = tag;
        return answer;
    });
}

class Procedure : public LineTest {
protected:
    /// What a block was asked, in order: "type", "read", "read$Attribute", or "$Attribute" for a write.
    std::string askedOf(const std::string& block) const
    {
        std::string asked;
        // For a block "LLN0$RP$urcbSpare01", a write to its Resv adds "$Resv", a read of the whole
        // block adds "read" because nothing follows the name, and a read of RptEna adds
        // "read$RptEna". Requests that do not name the block are skipped, so the order between two
        // blocks does not show.
        for (const sim::Request& request : device.journal()) {
            const size_t at = request.name().find(block);
            if (at == std::string::npos)
                continue;
            const char* verb = request.is(Service::Write) ? "" : request.is(Service::Read) ? "read" : "type";
            // The inner parentheses make a std::string of the verb first; without them two
            // character pointers would be added, which does not compile.
            asked += (asked.empty() ? "" : " ") + (verb + request.name().substr(at + block.size()));
        }
        return asked;
    }

    /// The services asked for up to the first write, a run of the same counted once.
    std::vector<Service> servicesBeforeWriting() const
    {
        std::vector<Service> services;
        for (const sim::Request& request : device.journal()) {
            if (request.is(Service::Write))
                break;
            // Counting a run once keeps the result independent of how many pages a name list takes
            // or how many types are asked for in a row.
            if (request.service < Service::Connect && (services.empty() || services.back() != request.service))
                services.push_back(request.service);
        }
        return services;
    }

    // Changes one value of each of two sets and waits for both at the host. Callers pass another
    // power on each call within a test, so that there is a change to report.
    void expectBothSetsReported(double power)
    {
        // The state flips from call to call, beginning with true, so that each call changes the
        // point.
        const bool state = !m_state;
        m_state = state;
        // The counts are taken before the device changes anything. Taken later, they could include
        // the new value already, and the wait for one more would be in vain.
        const size_t indications = host.values(rig::Indication).size();
        const size_t powers = host.values(rig::Power).size();
        device.change("GGIO1$ST$Ind1$stVal", state);
        device.change("MMXU1$MX$TotW$mag$f", power);
        const std::vector<TagValue> indicated = awaitValues(rig::Indication, indications + 1);
        // A failed ASSERT leaves this helper but not the test that called it. It also keeps back()
        // from being called on an empty vector.
        ASSERT_GT(indicated.size(), indications);
        EXPECT_EQ(indicated.back(), TagValue::ofByte(state));
        const std::vector<TagValue> powered = awaitValues(rig::Power, powers + 1);
        ASSERT_GT(powered.size(), powers);
        EXPECT_EQ(powered.back(), TagValue::ofDouble(power));
        settle();
    }

    // Ends the line and waits until the device has no association left. The journal is cleared
    // first, so askedOf() afterwards tells what the release alone has written.
    void release()
    {
        device.clearJournal();
        line->finish();
        EXPECT_SOON(device.counters().associated == 0);
    }

private:
    // The state last sent to the status point, kept across reconnections and restarts of the line
    // within a test.
    bool m_state = false;
};

// Follows both kinds of block through a whole life: the first capture, the resumption after a lost
// connection, and the release.
TEST_F(Procedure, CapturesResumesAndReleases)
{
    runUntilActive();
    EXPECT_THAT(servicesBeforeWriting(), ElementsAre(Service::GetNameList, Service::Read, Service::GetNameList,
                                                     Service::GetVariableAccessAttributes, Service::Read,
                                                     Service::GetNameList, Service::GetNamedVariableListAttributes,
                                                     Service::GetVariableAccessAttributes, Service::Read));
    // DatSet is written before RptEna, as an enabled block takes no change of its settings. GI
    // comes after RptEna, because a general interrogation needs an enabled block.
    EXPECT_EQ(askedOf(Events), "type read $BufTm $DatSet $TrgOps $OptFlds $PurgeBuf $IntgPd $RptEna $GI read$RptEna");
    EXPECT_EQ(askedOf(Spare), "type read $Resv $DatSet $BufTm $TrgOps $IntgPd $OptFlds read $RptEna $GI read$RptEna");
    expectBothSetsReported(1);

    device.clearJournal();
    reconnect();
    // On resumption EntryID takes the place of PurgeBuf: the device is told where to go on in its
    // buffer instead of emptying it, so that reports from the time without a connection are kept.
    EXPECT_EQ(askedOf(Events), "type read $BufTm $DatSet $TrgOps $OptFlds $EntryID $RptEna $GI read$RptEna");
    // The journal was cleared before the reconnection, so this one definition belongs to the new
    // connection.
    EXPECT_EQ(device.requests(Service::DefineNamedVariableList).size(), 1u);
    expectBothSetsReported(2);

    release();
    EXPECT_EQ(askedOf(Events), "$RptEna");
    // The order matters: the block is disabled, then gets its former DatSet back, and gives up its
    // reservation last, while the line still has the right to write to it.
    EXPECT_EQ(askedOf(Spare), "$RptEna $DatSet $Resv");
    EXPECT_EQ(device.requests(Service::DeleteNamedVariableList).size(), 1u);
    EXPECT_EQ(host.conclusions(), 1);
}

// Without any setting declared as "Dyn", the line writes just the attributes that control
// reporting. The spare block is not even asked for its type, since it could not be pointed at a
// set.
TEST_F(Procedure, WritesNoSettingThatIsNotDyn)
{
    description.services.clear();
    runUntilActive();
    EXPECT_EQ(askedOf(Events), "type read $PurgeBuf $RptEna $GI read$RptEna");
    EXPECT_EQ(askedOf(Spare), "");
}

TEST_F(Procedure, FollowsNameListsOverPages)
{
    device.configure([](sim::Settings& settings) { settings.namesPerPage = 7; });
    runUntilActive();
    // More than ten requests show that the lists really were split, so that the check of the
    // reports below covers joined pages.
    EXPECT_GT(device.requests(Service::GetNameList).size(), 10u);
    expectBothSetsReported(1);
}

// Where a page repeats the name that it continues after, n names a page bring n - 1 new ones: with
// 2 a page the list still moves on by one name, with 1 it stands still.
TEST_F(Procedure, FollowsNameListsWhosePagesBeginWithTheNameThatTheyGoOnAfter)
{
    const auto repeatingContinuations = [](size_t namesPerPage) {
        // The inner lambda copies the page size, because it is called after the outer one has
        // returned.
        return [namesPerPage](sim::Settings& settings) {
            settings.namesPerPage = namesPerPage;
            settings.namesRepeatContinuation = true;
        };
    };
    for (const size_t namesPerPage : {2, 3, 5}) {
        SCOPED_TRACE(namesPerPage);
        // Each page size gets a device and a line of its own, so that no model read in an earlier
        // round can hide a failure.
        LineUnderTest bay;
        bay.device.configure(repeatingContinuations(namesPerPage));
        bay.runUntilActive();
        EXPECT_THAT(bay.iedLog(), Not(HasSubstr("BreakBigConnect()")));
        EXPECT_TRUE(bay.device.block(Events).enabled);
        EXPECT_TRUE(bay.device.block(Spare).enabled);
    }
    device.configure(repeatingContinuations(7));
    runUntilActive();
    EXPECT_THAT(iedLog(), Not(HasSubstr("BreakBigConnect()")));
    expectBothSetsReported(1);

    // With one name a page, each page is the name that it goes on after, and the list moves on no further.
    LineUnderTest stuck;
    stuck.device.configure(repeatingContinuations(1));
    stuck.runUntilActive();
    EXPECT_THAT(stuck.iedLog(), HasSubstr("BreakBigConnect()"));
    // The bound shows that the line gives up at once instead of asking for the same page over and
    // over.
    EXPECT_LE(stuck.device.requests(Service::GetNameList).size(), 3u);
}

// A block that another client has enabled or reserved must not be written to at all, and a later
// connection must look at it again.
TEST_F(Procedure, PassesOverABusyBlockAndTakesItOnceItIsFree)
{
    device.holdBlock(Events);
    device.holdBlock(Spare, sim::Holder::Reserved);
    runUntilActive();
    // Both blocks are taken, so any write would go to a block that belongs to somebody else.
    EXPECT_THAT(device.requests(Service::Write), IsEmpty());

    device.holdBlock(Events, sim::Holder::Nobody);
    device.holdBlock(Spare, sim::Holder::Nobody);
    reconnect();
    expectBothSetsReported(1);
}

TEST_F(Procedure, TriesTheNextBlockWhenOneKeepsAnotherDataSetAndLeavesItAsItWasFound)
{
    // Kept to compare with at the end, since the line overwrites BufTm before it learns that
    // DatSet is refused.
    const sim::Value bufTm = device.value(Events + "$BufTm");
    // Each first block is fixed to a set that the line does not want there, so its write of DatSet
    // fails. The second blocks added below are the ones left to fall back on.
    device.fix(Spare + "$DatSet", sim::Value(std::string("IED1LD0/LLN0$Events")));
    device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos"});
    device.fix(Events + "$DatSet", sim::Value(std::string("IED1LD0/LLN0$Other")));
    device.addReportBlock("LLN0$RP$urcbSpare02");
    device.addReportBlock("LLN0$BR$brcbEvents02", {"LLN0$Events"});
    runUntilActive();
    // The second $Resv gives the reservation back after the refusal, just as the second $BufTm
    // below puts the old buffer time back.
    EXPECT_EQ(askedOf(Spare), "type read $Resv $DatSet $Resv");
    EXPECT_EQ(askedOf(Events), "type read $BufTm $DatSet $BufTm");
    for (const std::string& block : {Spare, Events}) {
        EXPECT_FALSE(device.block(block).enabled) << block;
        EXPECT_EQ(device.block(block).owner, 0) << block;
    }
    EXPECT_EQ(device.value(Events + "$BufTm"), bufTm);
    // Reports of both sets can come through the second blocks only, as the first ones are not
    // enabled.
    expectBothSetsReported(1);
}

// A former BufTm may be written back just where the present connection has read it and its own
// write has replaced it. The block refuses our set each time, so every round ends in giving it up.
TEST_F(Procedure, GivesBackOnlyTheBufTmThatThisConnectionReadAndReplaced)
{
    device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos"});
    device.fix(Events + "$DatSet", sim::Value(std::string("IED1LD0/LLN0$Other")));
    device.addReportBlock("LLN0$BR$brcbEvents02", {"LLN0$Events"});
    constexpr int64_t Held = 4321;
    // In the answer to a read of the block, BufTm becomes an integer, which the line cannot take for the unsigned that
    // the block's type gives it. The rest of the answer, DatSet included, is taken.
    const Reaction withoutBufTm = retagging({0x86, 0x02, 0x10, 0xe1}, 0x85);
    // The value 100 is what the line writes. It stays where the line has no former value to give
    // back, and Held stays or returns in the last two rows.
    const struct {
        const char* what;
        bool readGivesBufTm;
        bool writeRefused;
        const char* asked;
        int64_t heldAfter;
    } connections[] = {
        {"a read without BufTm, before the block has been read at all", false, false, "type read $BufTm $DatSet", 100},
        {"a read without BufTm, after an earlier connection wrote it", false, false, "type read $BufTm $DatSet", 100},
        {"a read with BufTm", true, false, "type read $BufTm $DatSet $BufTm", Held},
        {"a BufTm that the device does not take", true, true, "type read $BufTm $DatSet", Held},
    };
    // The rounds build on one another: the same line reconnects, so it could wrongly use what it
    // remembers from an earlier round.
    for (const auto& connection : connections) {
        SCOPED_TRACE(connection.what);
        // An earlier round may have left 100 here, so the value is set anew before each
        // connection.
        device.set(Events + "$BufTm", sim::Value::unsignedInteger(Held));
        device.setReadOnly(Events + "$BufTm", connection.writeRefused);
        // Takes away the changed answer of the round before; otherwise the third round would still
        // read no BufTm.
        device.clearRules();
        if (!connection.readGivesBufTm)
            device.on(Service::Read, Events, withoutBufTm);
        device.clearJournal();
        // No line exists in the first round, so it has to be started; later rounds keep it and its
        // memory.
        line ? reconnect() : runUntilActive();
        EXPECT_EQ(askedOf(Events), connection.asked);
        EXPECT_EQ(device.value(Events + "$BufTm"), sim::Value::unsignedInteger(connection.heldAfter));
        EXPECT_FALSE(device.block(Events).enabled);
    }
}

// The record in the description says that the block names our set, the device refuses to be given
// it, and the read cannot settle the matter. The refusal must count for more than the record.
TEST_F(Procedure, GivesUpABlockThatRefusesOurDataSetWhenItsReadGaveNoneAndItsRecordNamesOurs)
{
    const std::string other = "IED1LD0/LLN0$Other";
    const std::string events = "IED1LD0/LLN0$Events";
    device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos"});
    device.fix(Events + "$DatSet", sim::Value(other));
    device.fix(Spare + "$DatSet", sim::Value(events));
    device.addReportBlock("LLN0$BR$brcbEvents02", {"LLN0$Events"});
    device.addReportBlock("LLN0$RP$urcbSpare02");
    // In the answer to a read of the block, DatSet becomes an octet string, which the line cannot take for the
    // visible string that the block's type gives it.
    const auto withUnreadableDatSet = [](const std::string& name) {
        // The encoding is tag, length, characters: for "IED1LD0/LLN0$Other" the length octet is
        // 18. One length octet is enough for names of up to 127 characters.
        sim::Bytes visible = {0x8a, static_cast<uint8_t>(name.size())};
        visible.insert(visible.end(), name.begin(), name.end());
        return retagging(visible, 0x89);
    };
    // Each line starts anew, so the mirror of the buffered block knows of DatSet only what its record says: our set.
    const struct {
        const char* what;
        Reaction eventsRead;
        Reaction spareRead;
    } starts[] = {
        {"a read that fails as a whole", Reaction::accessFailure(), Reaction::accessFailure()},
        {"a read whose DatSet cannot be taken", withUnreadableDatSet(other), withUnreadableDatSet(events)},
    };
    double power = 1;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        // Ends the line of the round before, so that the next one starts without memory of the
        // block.
        if (line)
            release();
        device.clearRules();
        device.on(Service::Read, Events, start.eventsRead);
        device.on(Service::Read, Spare, start.spareRead);
        device.clearJournal();
        runUntilActive();
        // BufTm is not given back, since the read gave no former value. The reservation of the
        // spare block is given back in any case, as that needs no former value.
        EXPECT_EQ(askedOf(Events), "type read $BufTm $DatSet");
        EXPECT_EQ(askedOf(Spare), "type read $Resv $DatSet $Resv");
        for (const std::string& block : {Spare, Events}) {
            EXPECT_FALSE(device.block(block).enabled) << block;
            EXPECT_EQ(device.block(block).owner, 0) << block;
        }
        // The first blocks are free and disabled by now, so these reports show that the second
        // ones were taken. The power grows to make it a new value in each round.
        expectBothSetsReported(power++);
    }
}

// Here it is the line's own memory that misleads: it has written our set to the block before, but
// the device has since been given another one. As the read fails, the refusal of DatSet is the
// only sign of it.
TEST_F(Procedure, GivesUpABlockThatRefusesOurDataSetWhenItsReadGaveNoneAndAnEarlierConnectionWroteOurs)
{
    const std::string spare = "LLN0$BR$brcbSpare01";
    device.addReportBlock(spare);
    device.addReportBlock("LLN0$BR$brcbSpare02");
    device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos"});
    description = rig::Description()
                      .userSet("Ind", rig::VmdScope, {rig::object("LD0/GGIO1$ST$Ind1")}, true)
                      .report("LD0/LLN0$BR$brcbSpare");
    runUntilActive();
    ASSERT_TRUE(device.block(spare).enabled);

    // The block takes our set again, and the connection ends before the block is enabled.
    device.once(Service::Write, spare + "$TrgOps", Reaction::drop());
    device.dropConnection();
    waitUntilDown();
    // The line waits for the reconnection time to pass before it connects again, and the test's
    // clock must be moved for that.
    clock.advance(ReconnectionMs);
    // One write comes from the first connection and the second from the one that breaks off. The
    // journal must not be cleared in between.
    ASSERT_SOON(device.written(spare + "$DatSet").size() == 2);
    waitUntilDown();
    EXPECT_FALSE(device.block(spare).enabled);

    // From here on the device keeps the other set and the read fails, so the line has nothing but
    // its memory to go by.
    device.fix(spare + "$DatSet", sim::Value(std::string("IED1LD0/LLN0$Other")));
    device.on(Service::Read, spare, Reaction::accessFailure());
    device.clearJournal();
    runUntilActive();
    EXPECT_EQ(askedOf(spare), "type read $BufTm $DatSet");
    EXPECT_FALSE(device.block(spare).enabled);
    EXPECT_TRUE(device.block("LLN0$BR$brcbSpare02").enabled);
    const size_t indications = host.values(rig::Indication).size();
    device.change("GGIO1$ST$Ind1$stVal", true);
    EXPECT_THAT(awaitValues(rig::Indication, indications + 1), Contains(TagValue::ofByte(1)));
}

// On release a former DatSet is written back only if a read has shown it. First no read succeeds;
// then one succeeds on the first connection and the next one fails.
TEST_F(Procedure, GivesBackOnlyTheDatSetThatAReadOfTheDeviceGave)
{
    const sim::Value events = device.value(Events + "$DatSet");
    // With the read failing, the line cannot know what the block named before, so the release must
    // stop at disabling it.
    device.on(Service::Read, Events, Reaction::accessFailure());
    runUntilActive();
    ASSERT_TRUE(device.block(Events).enabled);
    release();
    EXPECT_EQ(askedOf(Events), "$RptEna");
    EXPECT_EQ(device.value(Events + "$DatSet"), events);

    // The set that the block named before our first capture, also where the capture resumes with a read that fails.
    const sim::Value other(std::string("IED1LD0/LLN0$Other"));
    device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos"});
    device.set(Events + "$DatSet", other);
    device.clearRules();
    // This capture has to read the block successfully, hence the rules are cleared before it and
    // the failing read is added only after it, for the resumption.
    runUntilActive();
    device.on(Service::Read, Events, Reaction::accessFailure());
    reconnect();
    ASSERT_TRUE(device.block(Events).enabled);
    release();
    EXPECT_EQ(askedOf(Events), "$RptEna $DatSet");
    EXPECT_EQ(device.value(Events + "$DatSet"), other);
}

// Releasing a block that the line does not hold would mean writing to the block of another client.
TEST_F(Procedure, DoesNotReleaseABlockThatItFailedToEnable)
{
    device.addRule([this](const sim::Request& request) {
        // Another client takes the block just as the write arrives, and the write is then handled
        // as usual. So the line finds the block free when it reads it and is refused at the last
        // step.
        if (request.is(Service::Write, Events + "$RptEna"))
            device.holdBlock(Events);
        return Reaction::normal();
    });
    runUntilActive();
    release();
    EXPECT_EQ(askedOf(Events), "");
}

TEST_F(Procedure, ReportsUserSetsOfEveryScopeAfterAReconnectionAndARestart)
{
    device.addReportBlock("LLN0$BR$brcbSpare01");
    device.addReportBlock("LLN0$RP$urcbSpare02");
    // Three sets of different scope share three free blocks, one buffered and two unbuffered. The
    // scope decides what outlives a connection: a set of association scope is gone with it and
    // must be defined again.
    description = rig::Description()
                      .userSet("Ind", rig::VmdScope, {rig::object("LD0/GGIO1$ST$Ind1")}, true)
                      .userSet("LD0/LLN0$Meas", rig::DomainScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")})
                      .userSet("Pos", rig::AssociationScope, {rig::object("LD0/XCBR1$ST$Pos")})
                      .report("LD0/LLN0$BR$brcbSpare")
                      .report("LD0/LLN0$RP$urcbSpare");
    runUntilActive();
    expectBothSetsReported(1);
    reconnect();
    expectBothSetsReported(2);
    // A release followed by a start stands for a restart, in contrast to the reconnection above,
    // which keeps the line.
    release();
    runUntilActive();
    expectBothSetsReported(3);
    // Both checks of reports cover Ind and Meas but not Pos. That the last free block is in use
    // too shows that the third set has found one.
    EXPECT_TRUE(device.block("LLN0$RP$urcbSpare02").enabled);
}

TEST_F(Procedure, LeavesABlockThatNamesAnotherSetWhenItMayNotWriteDatSet)
{
    // Ten minutes in milliseconds. The test moves its clock by this much, so the poll does not
    // take real time.
    constexpr int PollMs = 600'000;
    config.params.set("t2", PollMs);
    // There is no datSet among the settings, so the line may change the other settings but not the
    // set of a block.
    description.services = R"(<ReportSettings rptID="Dyn" optFields="Dyn" bufTime="Dyn" trgOps="Dyn" intgPd="Dyn"/>)";
    // Ind2 is true while Ind1 is false. Should the line take values of the other set for its own,
    // a 1 would show up instead of the expected 0.
    device.addSinglePoint("GGIO1$ST$Ind2", true);
    device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos", "GGIO1$ST$Ind2"});
    device.set(Events + "$DatSet", std::string("IED1LD0/LLN0$Other"));
    runUntilActive();
    EXPECT_THAT(device.written(Events + "$RptEna"), IsEmpty());
    EXPECT_EQ(askedOf(Events), "type read");

    // As the block is left alone, no value comes before the poll is due. This single value is the
    // polled one.
    clock.advance(PollMs);
    EXPECT_THAT(awaitValues(rig::Indication, 1), ElementsAre(TagValue::ofByte(0)));
}

const std::string UnbufferedEvents = "LLN0$RP$urcbEvents01";

/// What the block of a predefined set names when the capture reads it.
enum class Found { OtherSet, Nothing, Unreadable, OurSet };

/// What becomes of the block.
enum class Verdict {
    LeftAsFound,   ///< Nothing is written to it, and its set is polled.
    EnablingTried, ///< Tuned and enabled as ever, which a block without a set refuses.
    Reporting,
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct BlockCase {
    const char* name;
    std::string block;
    bool mayWriteDatSet;
    Found found;
    Verdict verdict;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of BlockCase.
// Without it a failure would show the raw bytes of the row.
void PrintTo(const BlockCase& given, std::ostream* out)
{
    *out << given.name;
}

// Prepares device and description from a BlockCase while the fixture is constructed, so that
// everything is in place when the test starts the line.
class BlockOfAPredefinedSet : public Procedure, public testing::WithParamInterface<BlockCase> {
protected:
    static constexpr int PollMs = 600'000;

    BlockOfAPredefinedSet()
    {
        const BlockCase& given = GetParam();
        config.params.set("t2", PollMs);
        device.addReportBlock(UnbufferedEvents, {"LLN0$Events"});
        device.addDataSet("LLN0$Other", {"XCBR1$ST$Pos", "GGIO1$ST$Ind1"});
        // A record names its blocks without their two-digit number: "LLN0$BR$brcbEvents01" becomes
        // "LLN0$BR$brcbEvents".
        const std::string record = given.block.substr(0, given.block.size() - 2);
        description =
            rig::Description()
                .dataSet("LD0/LLN0$Events", {rig::object("LD0/XCBR1$ST$Pos"), rig::object("LD0/GGIO1$ST$Ind1")})
                .report("LD0/" + record, "Events")
                .userSet("Meas", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")})
                .report("LD0/LLN0$RP$urcbSpare");
        // This must follow the assignment of the description above, which would replace the
        // services again.
        if (!given.mayWriteDatSet)
            description.services =
                R"(<ReportSettings rptID="Dyn" optFields="Dyn" bufTime="Dyn" trgOps="Dyn" intgPd="Dyn"/>)";
        // OurSet needs no step, as the block names our set already. So does an unreadable block,
        // where just the read fails; that is why enabling it succeeds.
        if (given.found == Found::OtherSet)
            device.set(given.block + "$DatSet", std::string("IED1LD0/LLN0$Other"));
        else if (given.found == Found::Nothing)
            device.set(given.block + "$DatSet", std::string());
        else if (given.found == Found::Unreadable)
            device.on(Service::Read, given.block, Reaction::accessFailure());
    }
};

TEST_P(BlockOfAPredefinedSet, IsLeftAsItWasFoundOnlyWhereItMustKeepAnotherSet)
{
    const BlockCase& given = GetParam();
    runUntilActive();
    // Leaving the block alone must not cost the values: the set is polled, and the poll brings the
    // one value.
    if (given.verdict == Verdict::LeftAsFound) {
        EXPECT_EQ(askedOf(given.block), "type read");
        EXPECT_EQ(device.block(given.block).owner, 0);
        clock.advance(PollMs);
        EXPECT_THAT(awaitValues(rig::Indication, 1), ElementsAre(TagValue::ofByte(0)));
        return;
    }
    // DatSet is written once where that is allowed and not at all otherwise, whereas RptEna is
    // written once in either case.
    EXPECT_EQ(device.written(given.block + "$DatSet").size(), given.mayWriteDatSet ? 1u : 0u);
    EXPECT_THAT(device.written(given.block + "$RptEna"), ElementsAre(sim::Value(true)));
    // A block without a set refuses to be enabled, so there are no reports to wait for.
    if (given.verdict == Verdict::EnablingTried)
        return;
    EXPECT_TRUE(device.block(given.block).enabled);
    device.change("GGIO1$ST$Ind1$stVal", true);
    // The first value is the state at the start and the second is the change made above.
    EXPECT_THAT(awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
}

// The buffered block that names another set is the test above.
// clang-format off
const BlockCase BlockCases[] = {
    {"UnbufferedNamingAnotherSet",        UnbufferedEvents, false, Found::OtherSet,   Verdict::LeftAsFound},
    {"BufferedNamingNothing",             Events,           false, Found::Nothing,    Verdict::EnablingTried},
    {"UnbufferedNamingNothing",           UnbufferedEvents, false, Found::Nothing,    Verdict::EnablingTried},
    {"BufferedUnread",                    Events,           false, Found::Unreadable, Verdict::Reporting},
    {"UnbufferedUnread",                  UnbufferedEvents, false, Found::Unreadable, Verdict::Reporting},
    {"BufferedNamingOurSet",              Events,           false, Found::OurSet,     Verdict::Reporting},
    {"UnbufferedNamingOurSet",            UnbufferedEvents, false, Found::OurSet,     Verdict::Reporting},
    {"BufferedMayPointAtOurSetInstead",   Events,           true,  Found::OtherSet,   Verdict::Reporting},
    {"UnbufferedMayPointAtOurSetInstead", UnbufferedEvents, true,  Found::OtherSet,   Verdict::Reporting},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(, BlockOfAPredefinedSet, testing::ValuesIn(BlockCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Refuses one request at each of four stages of reading the model. A model read in part must not
// be used, so the next connection has to begin again.
TEST_F(Procedure, ARefusalWhileTheModelIsReadEndsTheConnectionAndTheNextReadsItAfresh)
{
    using Asks = std::function<bool(const sim::Request&)>;
    const Asks domains = [](const sim::Request& request) {
        return request.is(Service::GetNameList) && request.objectClass == sim::ObjectClass::Domain;
    };
    const Asks variables = [](const sim::Request& request) {
        return request.is(Service::GetNameList) && request.objectClass == sim::ObjectClass::NamedVariable;
    };
    const Asks memberType = [](const sim::Request& request) {
        return request.is(Service::GetVariableAccessAttributes, "GGIO1$ST$Ind1");
    };
    const Asks controlType = [](const sim::Request& request) {
        return request.is(Service::GetVariableAccessAttributes, "CSWI1$CO$Pos");
    };
    const Reaction unavailable = Reaction::confirmedError(sim::error::CapabilityUnavailable);
    // Each row holds the request to refuse, the way to refuse it, and the two texts that the error
    // in the host's log must contain.
    const std::tuple<Asks, Reaction, const char*, const char*> cases[] = {
        {domains, unavailable, "getNameList", "Code=capability_unavailable"},
        {variables, Reaction::reject(), "getNameList IED1LD0", "reject"},
        {memberType, unavailable, "getVariableAccessAttributes IED1LD0/GGIO1$ST$Ind1", "Class=resource;"},
        {controlType, Reaction::reject(), "getVariableAccessAttributes IED1LD0/CSWI1$CO$Pos", "reject"},
    };
    for (const auto& [asks, refusal, request, answer] : cases) {
        SCOPED_TRACE(request);
        LineUnderTest bay;
        bay.device.addRule([&, refused = false](const sim::Request& asked) mutable {
            // The assignment inside the condition is reached only when the request matches, so
            // exactly the first match is refused and the next connection gets through.
            return !refused && asks(asked) && (refused = true) ? refusal : Reaction::normal();
        });
        // The line does not become active here, so the test waits for the end of the connection
        // instead.
        bay.start();
        bay.waitUntilDown();
        const auto refusals = bay.host.logTexts(KIV_LOG_ERROR);
        EXPECT_THAT(refusals, Contains(AllOf(HasSubstr(request), HasSubstr(answer),
                                             HasSubstr("the next one reads the device's model anew"))));
        EXPECT_THAT(bay.host.states(), Not(Contains(true)));

        bay.device.clearJournal();
        bay.runUntilActive();
        // The type is asked for again, which shows that nothing was kept from the connection that
        // was refused.
        EXPECT_THAT(bay.device.requests(Service::GetVariableAccessAttributes, "GGIO1$ST$Ind1"), Not(IsEmpty()));
        bay.device.change("GGIO1$ST$Ind1$stVal", true);
        EXPECT_THAT(bay.awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
    }
}

// Once a model has been read completely, a refusal later on ends the connection but leaves that
// model valid.
TEST_F(Procedure, ARefusalOnALaterConnectionEndsItAndTheNextUsesTheModelReadBefore)
{
    runUntilActive();
    // The count below relies on this first value having arrived: one from the first connection,
    // one from the next that becomes active, and the change as the third.
    awaitValues(rig::Indication, 1);
    device.addRule([refused = false](const sim::Request& asked) mutable {
        const bool domains = asked.is(Service::GetNameList) && asked.objectClass == sim::ObjectClass::Domain;
        return !refused && domains && (refused = true) ? Reaction::reject() : Reaction::normal();
    });
    device.dropConnection();
    waitUntilDown();
    clock.advance(config.params.get<int32_t>("t0").value_or(ReconnectionMs));
    EXPECT_SOON(host.logged("The connection ends, and the next one uses the model that an earlier one read"));
    waitUntilDown();

    device.clearJournal();
    runUntilActive();
    // The opposite of the test above: no type is asked for, because the earlier model is still in
    // use.
    EXPECT_THAT(device.requests(Service::GetVariableAccessAttributes, "GGIO1$ST$Ind1"), IsEmpty());
    device.change("GGIO1$ST$Ind1$stVal", true);
    EXPECT_EQ(awaitValues(rig::Indication, 3).back(), TagValue::ofByte(1));
}

// Without the members of the set the capture cannot go on, and the line must stop before it writes
// to any block.
TEST_F(Procedure, BreaksOffWhenItsRequestIsRejected)
{
    device.once(Service::GetNamedVariableListAttributes, "Events", Reaction::reject());
    runUntilActive();
    EXPECT_THAT(iedLog(), HasSubstr("BreakBigConnect()"));
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                Contains(AllOf(HasSubstr("getNamedVariableListAttributes IED1LD0/LLN0$Events"), HasSubstr("reject"))));
    EXPECT_THAT(device.requests(Service::Write), IsEmpty());
}

TEST_F(Procedure, BreaksOffWhenANameListDoesNotMoveOn)
{
    device.configure([](sim::Settings& settings) { settings.namesPerPage = 7; });
    int pages = 0;
    sim::Bytes firstPage;
    device.addRule([&](const sim::Request& request) {
        // The conditions are checked from left to right, so only pages of a list within a domain
        // are counted. After five pages the answers become normal again, which lets a line that
        // fails to notice the repetition come to an end.
        if (!request.is(Service::GetNameList) || request.domain.empty() || ++pages > 5)
            return Reaction::normal();
        return Reaction::transform([&](sim::Bytes answer) {
            if (firstPage.empty())
                firstPage = answer;
            // The first page again, under the invoke id of this request.
            const size_t header = answer[1] < 0x80 ? 5 : 6;
            sim::Bytes repeated = firstPage;
            repeated[firstPage[1] < 0x80 ? 4 : 5] = answer[header - 1];
            return repeated;
        });
    });
    runUntilActive();
    // The rule refers to variables of this test, and the device outlives them, so the rule must go
    // before the test returns.
    device.clearRules();
    // The second page is the first repetition, and it is enough for the line to break off.
    EXPECT_EQ(pages, 2);
    EXPECT_THAT(iedLog(), HasSubstr("BreakBigConnect()"));
}

TEST_F(Procedure, ReportsFromSeveralLogicalDevices)
{
    // The name carries its logical device, which sets it apart from the points of the fixture's
    // own device.
    const std::string trip = "PROT/PTRC1$ST$Tr";
    device.addLogicalDevice("PROT");
    device.addSinglePoint(trip, true);
    device.addDataSet("PROT/LLN0$Trips", {trip});
    device.addReportBlock("PROT/LLN0$BR$brcbTrips01", {"PROT/LLN0$Trips"});
    // The description must list the logical device, the set and the report as well, since the line
    // is configured from it and not from the device alone.
    description.logicalDevices.push_back("PROT");
    description.dataSet("PROT/LLN0$Trips", {rig::object(trip)}).report("PROT/LLN0$BR$brcbTrips", "Trips");
    config.tags.push_back(host::signalTag(trip + "$stVal", KIV_TYPE_BYTE));
    runUntilActive();
    EXPECT_TRUE(device.block("PROT/LLN0$BR$brcbTrips01").enabled);
    EXPECT_THAT(awaitValues(trip + "$stVal", 1), ElementsAre(TagValue::ofByte(1)));
    expectBothSetsReported(1);
}

// A predefined set is not tied to its own block: if another client holds that one, a spare block
// is pointed at the set.
TEST_F(Procedure, GivesAFreeBlockToAPredefinedSetWhoseOwnIsBusy)
{
    device.holdBlock(Events);
    runUntilActive();
    EXPECT_THAT(device.block(Spare).dataSet, HasSubstr("LLN0$Events"));
    device.change("GGIO1$ST$Ind1$stVal", true);
    // Waits for the value at the start and the change, so that back() below is the changed one.
    EXPECT_SOON(host.values(rig::Indication).size() >= 2);
    EXPECT_EQ(awaitValues(rig::Indication, 1).back(), TagValue::ofByte(1));
}

} // namespace
