// With prevRead the line takes the device's variables and their types from its description.

#include "tests/line/CommandFixture.h"

using host::TagValue;
using sim::Service;
using sim::Value;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// The type code and the parameter, as the eight numbers of a stored descriptor.
std::string descriptorOf(const Value& value)
{
    using Kind = Value::Kind;
    // The descriptor is two 32-bit words, first the type code and then the parameter. A kind's own
    // number and size serve for them unless one of the branches below replaces one.
    std::pair<uint32_t, uint32_t> type = {static_cast<uint32_t>(value.kind), value.size};
    // A Float's parameter packs two numbers into one word: 32 | 8 << 8 is 2080, which the loop
    // below writes as 32 8 0 0.
    if (value.kind == Kind::Float)
        type.second = 32 | 8 << 8;
    else if (value.kind == Kind::OctetString || value.kind == Kind::VisibleString)
        type.first -= 1; // The type codes have no gap behind the floating-point one.
    else if (value.kind == Kind::UtcTime)
        type.first = 15;
    std::string text;
    // Each word goes out lowest byte first, as decimal numbers with a space after each, the last
    // one included. A parameter of 300 becomes 44 1 0 0, since 300 is 1 * 256 + 44.
    for (const uint32_t word : {type.first, type.second}) {
        for (int shift = 0; shift < 32; shift += 8)
            text += std::to_string(word >> shift & 0xFF) + " ";
    }
    return text;
}

// Writes the object's own element and then, by recursion, those of its components, so a parent
// comes before its parts and the order of value.items is kept. Names grow by a $ at each level:
// the component ctlModel of CSWI1$CF$Pos becomes CSWI1$CF$Pos$ctlModel.
std::string elementsOf(const std::string& name, const Value& value)
{
    std::string xml = "<shortElemOb Obname=\"" + name + "\" bytes=\"" + descriptorOf(value) + "\"/>\n";
    for (const Value& component : value.items)
        xml += elementsOf(name + "$" + component.name, component);
    return xml;
}

// Runs the line on a stored model that is built from the simulated device itself, so stored types
// agree with the device's unless a test changes the device afterwards. A test shapes the model
// through the members list and the objects it passes; both must be final before store() runs.
class StoredModel : public CommandTest {
protected:
    // The objects must exist in the device by now, because store() takes their structure from it.
    // Calls of addControl() for stored objects therefore come first.
    void runWithStored(const std::vector<std::string>& objects)
    {
        store(objects);
        runUntilActive();
    }

    // Whatever is in neither the members nor the given objects is missing from the stored model
    // although the device may have it. Most tests here rest on that difference.
    void store(const std::vector<std::string>& objects)
    {
        std::string xml;
        // A report block gets a shortRep entry besides its elements. Both blocks are stored
        // whatever a test leaves out, so a missing member or control is the only difference that a
        // test makes.
        for (const std::string block : {"LLN0$BR$brcbEvents01", "LLN0$RP$urcbSpare01"})
            xml += "<shortRep name=\"" + block + "\"/>" + elementsOf(block, device.value(block));
        for (const std::string& object : members)
            xml += elementsOf(object, device.value(object));
        for (const std::string& object : objects)
            xml += elementsOf(object, device.value(object));
        // This appends to the body, so a test that assigns a whole new description has to do so
        // before it calls store(), or the stored model is lost with the old description.
        description.body += "<shortIED><shortLD name=\"IED1LD0\">" + xml + "</shortLD></shortIED>\n";
        // The parameter and the shortIED are independent: tests that set prevRead without storing
        // anything expect the line to log that there is no shortIED.
        config.unit.params.set("prevRead", true);
    }

    // Tests erase the first entry before storing, to get a variable that the device has and
    // reports but the stored model lacks. The breaker's position must therefore stay first.
    std::vector<std::string> members = {"XCBR1$ST$Pos", "GGIO1$ST$Ind1", "MMXU1$MX$TotW"};
    // The object whose component ctlModel tells the control model. If it is not stored, the line
    // cannot learn that model, even when the control object itself is stored.
    const std::string Configuration = "CSWI1$CF$Pos";
};

/// Whether the device keeps the user set with all its members, or the line defines it.
/// Who holds the user set of a member that the stored model lacks, and with which members.
enum class KeptSet { ByTheLine, WithAllItsMembers, WithTheStoredMembers };

// The description is the same for each parameter. The parameter only decides which set, if any,
// the device is given before the line connects.
class StoredUserSet : public StoredModel, public testing::WithParamInterface<KeptSet> {};

// GoogleTest takes the result as the last part of the test's name, so the texts must differ from
// each other and consist of letters, digits and underscores.
std::string keptSetName(KeptSet kept)
{
    switch (kept) {
    case KeptSet::ByTheLine:
        return "DefinedByTheLine";
    case KeptSet::WithAllItsMembers:
        return "KeptByTheDevice";
    case KeptSet::WithTheStoredMembers:
        return "KeptWithTheStoredMembers";
    }
    // Reached only by a value that is none of the enumerators, since the switch returns for each
    // of them.
    return {};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(, StoredUserSet,
                         testing::Values(KeptSet::ByTheLine, KeptSet::WithAllItsMembers, KeptSet::WithTheStoredMembers),
                         [](const auto& info) { return keptSetName(info.param); });

TEST_F(StoredModel, ReportsAndCommandsWorkWithoutAskingForNamesOrTypes)
{
    // Storing the configuration object as well lets the line find ctlModel and read it, so the
    // command below can be carried out without any question about types.
    runWithStored({Control, Configuration});
    EXPECT_THAT(awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));
    command(0);
    // The first value is there before the command, and the second is the change that the command
    // causes in the device.
    EXPECT_THAT(awaitValues(rig::Breaker, 2), ElementsAre(TagValue::ofByte(1), TagValue::ofByte(0)));
    EXPECT_SOON(acks() == "+0");
    EXPECT_EQ(received(), "SBOw=0 Oper=0");

    // The control object's structure has to come from the stored model alone. Its type is not
    // asked for, its value is not read, and the only types the line may ask for are those of
    // report blocks, which have BR or RP in their names.
    EXPECT_THAT(device.requests(Service::Read, Control), IsEmpty());
    for (const sim::Request& request : device.requests(Service::GetVariableAccessAttributes))
        EXPECT_THAT(request.name(), testing::ContainsRegex("\\$(BR|RP)\\$"));
    for (const sim::Request& request : device.requests(Service::GetNameList))
        EXPECT_NE(request.objectClass, sim::ObjectClass::NamedVariable);
}

TEST_F(StoredModel, TheNextConnectionResumesTheBufferAndReadsTheControlModelAnew)
{
    runWithStored({Control, Configuration});
    // The first interrogation has to be over before the connection drops, or the count of four
    // values below would not tell the two connections apart.
    awaitValues(rig::Indication, 1);
    device.dropConnection();
    waitUntilDown();
    // Both changes happen while no connection exists, so they can reach the line only through the
    // block's buffer. The value ends where it began, and an interrogation alone would show neither
    // change.
    device.change(rig::Indication, true);
    device.change(rig::Indication, false);
    // The description still holds what was stored before this change, so only a fresh read of the
    // device can tell the line of it.
    device.set(Configuration + "$ctlModel", static_cast<int>(Model::Direct));
    runUntilActive();

    // The first interrogation, the two events, the second interrogation.
    const TagValue off = TagValue::ofByte(0);
    EXPECT_THAT(awaitValues(rig::Indication, 4), ElementsAre(off, TagValue::ofByte(1), off, off));
    command(0);
    EXPECT_SOON(acks() == "+0");
    // A line that went on with the earlier control model would have sent SBOw=0 ahead of Oper=0,
    // as it does when the model is left alone.
    EXPECT_EQ(received(), "Oper=0");
}

TEST_F(StoredModel, ARefusalEndsTheConnectionAndTheNextTakesTheModelFromTheDescription)
{
    // Refuses exactly one request. The assignment inside the condition is reached only for a list
    // of domains that has not been refused before, so the request on the next connection gets a
    // normal answer.
    device.addRule([refused = false](const sim::Request& asked) mutable {
        const bool domains = asked.is(Service::GetNameList) && asked.objectClass == sim::ObjectClass::Domain;
        return !refused && domains && (refused = true) ? sim::Reaction::reject() : sim::Reaction::normal();
    });
    // The first connection is meant to fail before it becomes active, so the test stores and
    // starts in separate steps instead of calling runWithStored().
    store({Control, Configuration});
    start();
    waitUntilDown();
    EXPECT_TRUE(host.logged("The connection ends, and the next one takes the device's model from shortIED"));

    runUntilActive();
    EXPECT_THAT(awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));
    // The journal covers both connections, so neither the refused one nor the next may have asked
    // for the names of variables.
    for (const sim::Request& request : device.requests(Service::GetNameList))
        EXPECT_NE(request.objectClass, sim::ObjectClass::NamedVariable);
}

TEST_F(StoredModel, AMemberThatIsNotStoredDoesNotShiftTheNext)
{
    members.erase(members.begin());
    runWithStored({Control, Configuration});
    // Both members change in one report, in which the breaker's value comes ahead of the
    // indication's. The line has to pass over a value that it has no type for and still give the
    // next one to the right tag.
    device.changeTogether({{rig::Breaker, Value::doublePoint(sim::position::Off)}, {rig::Indication, true}});
    EXPECT_THAT(awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
    EXPECT_THAT(host.values(rig::Breaker), IsEmpty());
    EXPECT_THAT(iedLog(), testing::HasSubstr(" :NO FINDED"));
}

TEST_F(StoredModel, AReadOfAVariableThatIsNotStoredCostsTheOthersNothing)
{
    constexpr int PollMs = 600'000;
    // The breaker's position stays in the data set that is polled, so each poll comes upon a
    // variable that the stored model does not know.
    members.erase(members.begin());
    config.params.set("notUseRep", true);
    config.params.set("t2", PollMs);
    runWithStored({Control, Configuration});
    for (size_t poll = 1; poll <= 2; ++poll) {
        // One step of the clock brings one poll, so after the second round each tag has exactly as
        // many values as there were polls.
        clock.advance(PollMs);
        EXPECT_THAT(awaitValues(rig::Indication, poll), testing::Each(TagValue::ofByte(0)));
        EXPECT_THAT(awaitValues(rig::Power, poll), testing::Each(TagValue::ofDouble(1500)));
    }
    // Leaving one variable out of the reads must not be handled as an error of the connection.
    EXPECT_EQ(device.counters().connections, 1);
    EXPECT_THAT(iedLog(), testing::HasSubstr("itemID=XCBR1$ST$Pos : the variable is not in the model"));
}

// Covers two ways in which a control model stays unknown: the configuration object of the first
// control is not stored, and that of the second is stored but the device refuses its read.
TEST_F(StoredModel, ACommandWhoseModelIsNotKnownIsNotCalledGood)
{
    const std::string unread = addControl("CSWI2$CO$Pos", {});
    device.on(Service::Read, "CSWI2$CF$Pos", sim::Reaction::accessFailure());
    runWithStored({Control, "CSWI2$CO$Pos", "CSWI2$CF$Pos"});
    // Without a stored type the line does not even try the read.
    EXPECT_THAT(device.requests(Service::Read, Configuration), IsEmpty());
    EXPECT_THAT(iedLog(), testing::Not(testing::HasSubstr("Read ctlModel for")));
    command(0);
    command(0, unread);
    // Neither command may reach the device, because the line cannot tell which sequence of
    // services either control wants.
    EXPECT_THAT(device.written("$Oper"), IsEmpty());
}

TEST_F(StoredModel, ARefusedReadOfAControlModelCostsOnlyItsCommand)
{
    const std::pair<const char*, sim::Reaction> refusals[] = {
        {"a confirmed error", sim::Reaction::confirmedError()},
        {"an access failure", sim::Reaction::accessFailure()},
    };
    // Sends a command and gives the cause of the value that answers it. The values are counted
    // before the command goes out, as an acknowledgement that came quickly would otherwise be
    // counted as an old one.
    const auto answer = [this](const std::string& tag) {
        const size_t before = host.values(tag).size();
        command(0, tag);
        return awaitValues(tag, before + 1).back().cause;
    };
    const std::string unread = addControl("CSWI2$CO$Pos", {Model::Direct});
    runWithStored({Control, Configuration, "CSWI2$CO$Pos", "CSWI2$CF$Pos"});
    ASSERT_EQ(answer(unread), KIV_CAUSE_POSITIVE_ACK) << "on the connection that read its control model";
    for (const auto& [what, refusal] : refusals) {
        SCOPED_TRACE(what);
        // The refusal must be in place before the line reconnects, since the control model is read
        // once at each connection. Clearing the journal keeps the read of an earlier connection
        // out of the count below.
        device.clearRules();
        device.on(Service::Read, "CSWI2$CF$Pos", refusal);
        device.clearJournal();
        reconnect();
        EXPECT_THAT(device.requests(Service::Read, "CSWI2$CF$Pos"), testing::SizeIs(1));
        // The control whose model was refused is acknowledged negatively without a write, while
        // the other control on the same connection still works.
        EXPECT_EQ(answer(unread), KIV_CAUSE_NEGATIVE_ACK);
        EXPECT_EQ(answer(rig::Switch), KIV_CAUSE_POSITIVE_ACK);
        EXPECT_EQ(received("CSWI2$CO$Pos"), "");
    }
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                testing::Contains(testing::HasSubstr("Cmd for IED1LD0/CSWI2$CO$Pos refused: ")));

    // An answer that does not fit the read is no refusal, and ends the connection.
    device.clearRules();
    // Answers one read with a response that holds no results at all. After that the flag lets
    // reads through again, so the connection after the failed one can learn the model.
    device.addRule([answered = false](const sim::Request& request) mutable {
        if (answered || !request.is(Service::Read, "CSWI2$CF$Pos"))
            return sim::Reaction::normal();
        answered = true;
        return sim::Reaction::raw(sim::pdu::readResponse(request.invokeId, {}));
    });
    const int connections = device.counters().connections;
    device.dropConnection();
    waitUntilDown();
    // The steps are taken one by one because the connection that follows breaks down before it is
    // active, and waiting for an active line at once would hide that.
    clock.advance(ReconnectionMs);
    ASSERT_SOON(iedLog().find("Error on ParseConfReqResp") != std::string::npos);
    waitUntilDown();
    runUntilActive();
    // One connection ended at the malformed answer and one came after it.
    EXPECT_EQ(device.counters().connections, connections + 2);
    EXPECT_EQ(answer(unread), KIV_CAUSE_POSITIVE_ACK);
}

TEST_F(StoredModel, AWriteToAnObjectThatIsNotStoredIsRefusedAndSaysWhy)
{
    // The control is in the device and has a tag, but it is left out of the objects that are
    // stored below.
    const std::string unstored = addControl("CSWI2$CO$Pos", {Model::Direct});
    runWithStored({Control, Configuration});
    command(1, unstored);
    EXPECT_SOON(acks(unstored) == "-1");
    EXPECT_EQ(received("CSWI2$CO$Pos"), "");
    // The matcher compares the whole text, not a part of it, so the wording and the device's name
    // ahead of the tag's must both be right.
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                testing::Contains("Cmd for IED1LD0/CSWI2$CO$Pos refused: the stored model has no IED1" + unstored));
}

TEST_F(StoredModel, TheObjectStoredNextIsNoPartOfACommandThoughItsNameBeginsAlike)
{
    const std::string one = addControl("GGIO1$CO$SPCSO1", {});
    addControl("GGIO1$CO$SPCSO10", {Model::SelectEnhanced, {}, Value::unsignedInteger(0)});
    // The two controls are stored side by side. A search by bare beginning would take
    // GGIO1$CO$SPCSO10 for a component of GGIO1$CO$SPCSO1; only a $ after the name marks a
    // component.
    runWithStored({"GGIO1$CO$SPCSO1", "GGIO1$CO$SPCSO10", "GGIO1$CF$SPCSO1", "GGIO1$CF$SPCSO10"});
    command(1, one);
    EXPECT_SOON(acks(one) == "+1");
    EXPECT_EQ(received("GGIO1$CO$SPCSO1"), "Oper=1");
}

TEST_F(StoredModel, WithoutOneAUserSetThatTheDeviceKeepsBlamesNoMemberOnTheStoredModel)
{
    device.addDataSet("/Ind", {"XCBR1$ST$Pos", "GGIO1$ST$Ind1"});
    // The set has the scope of the whole device and already exists there, so the line meets its
    // members without having defined them.
    description =
        rig::Description()
            .userSet("Ind", rig::VmdScope, {rig::object("LD0/XCBR1$ST$Pos"), rig::object("LD0/GGIO1$ST$Ind1")})
            .report("LD0/LLN0$RP$urcbSpare");
    config.unit.params.set("prevRead", true);
    runUntilActive();
    reconnect();
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    EXPECT_THAT(errors, Contains(HasSubstr("no shortIED")));
    // Without a shortIED there is no stored model that could lack anything, so the log may name
    // the missing shortIED but must not blame a member on it.
    EXPECT_THAT(errors, Not(Contains(HasSubstr("The stored model lacks")))) << testing::PrintToString(errors);
}

TEST_P(StoredUserSet, AMemberThatIsNotStoredGetsNoValueAndTheOthersAreReported)
{
    const std::string lacking = "LD0/XCBR1$ST$Pos";
    members.erase(members.begin());
    // If neither condition holds, the device has no such set and the line has to define it.
    if (GetParam() == KeptSet::WithAllItsMembers)
        device.addDataSet("/Ind", {"XCBR1$ST$Pos", "GGIO1$ST$Ind1"});
    if (GetParam() == KeptSet::WithTheStoredMembers)
        device.addDataSet("/Ind", {"GGIO1$ST$Ind1"});
    // The new description has to be in place before runWithStored() appends the stored model to
    // it.
    description = rig::Description()
                      .userSet("Ind", rig::VmdScope, {rig::object(lacking), rig::object("LD0/GGIO1$ST$Ind1")})
                      .report("LD0/LLN0$RP$urcbSpare");
    runWithStored({Control, Configuration});
    // A member that is not stored must not cost the whole set its reports.
    EXPECT_TRUE(device.block("LLN0$RP$urcbSpare01").enabled);
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                Contains(HasSubstr("The stored model lacks " + lacking + ", so its tag gets no values")));

    // Where the device keeps the set with both members, the report carries the breaker's value
    // too, and the line must skip it without moving the indication's.
    device.changeTogether({{rig::Breaker, Value::doublePoint(sim::position::Off)}, {rig::Indication, true}});
    EXPECT_THAT(awaitValues(rig::Indication, 2), ElementsAre(TagValue::ofByte(0), TagValue::ofByte(1)));
    EXPECT_THAT(host.values(rig::Breaker), IsEmpty());
}

TEST_F(StoredModel, WithoutOneTheLineSaysSoOnceAndBlamesNoMemberOnTheDevice)
{
    config.unit.params.set("prevRead", true);
    runUntilActive();
    reconnect();
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    // The line connects twice here, so a message given at each connection would be counted twice.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& text) { return text.find("no shortIED") != std::string::npos; }),
              1)
        << testing::PrintToString(errors);
    EXPECT_THAT(errors, Not(Contains(HasSubstr("The device lacks"))));
}

// The parameter tells where the member is missing. With true the line works from a stored model,
// with false it asks the device itself.
class LackingUserSetMember : public StoredModel, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(, LackingUserSetMember, testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheStoredModel" : "InTheDevice"; });

TEST_P(LackingUserSetMember, IsToldInOneLineForTheLifeOfTheLine)
{
    // Neither the device nor the stored model has this object, so the same description gives a
    // missing member in both cases. The tag makes the loss matter to the host.
    const std::string lacking = "LD0/GGIO9$ST$Ind1";
    config.tags.push_back(host::signalTag(lacking + "$stVal", KIV_TYPE_BYTE));
    // The line defines an association-specific set at each connection.
    description = rig::Description()
                      .userSet("Ind", rig::AssociationScope, {rig::object(lacking), rig::object("LD0/GGIO1$ST$Ind1")})
                      .report("LD0/LLN0$RP$urcbSpare");
    if (GetParam())
        store({Control, Configuration});
    runUntilActive();
    // Three connections in all, each of which defines the set and comes upon the missing member
    // again, yet the message may appear once only.
    reconnect();
    reconnect();
    EXPECT_TRUE(device.block("LLN0$RP$urcbSpare01").enabled);
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [&](const std::string& text) { return text.find(" lacks " + lacking) != std::string::npos; }),
        1)
        << testing::PrintToString(errors);
    // The text has to name the source that the line really asked, so that a reader looks in the
    // right place.
    EXPECT_THAT(errors, Contains(HasSubstr(GetParam() ? "The stored model lacks " : "The device lacks ")));
}

TEST_F(StoredModel, APredefinedMemberThatIsNotStoredAndATagOfAnUnknownLogicalDeviceAreToldOnce)
{
    const std::string stranger = "SYSLD/LPHD1$ST$PhyHealth$stVal";
    config.tags.push_back(host::signalTag(stranger, KIV_TYPE_BYTE));
    members.erase(members.begin());
    runWithStored({Control, Configuration});
    reconnect();
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    const auto times = [&](const std::string& text) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& error) { return error.find(text) != std::string::npos; });
    };
    EXPECT_EQ(times("The stored model lacks LD0/XCBR1$ST$Pos, so its tag gets no values"), 1)
        << testing::PrintToString(errors);
    EXPECT_EQ(times("The tag " + stranger + " names the logical device SYSLD"), 1) << testing::PrintToString(errors);
    // Counts the word for any member at all: the tag of the unknown logical device must get its
    // own message and must not be reported as lacking as well.
    EXPECT_EQ(times(" lacks "), 1) << testing::PrintToString(errors);
}

TEST_F(StoredModel, AfterANewConfigurationOfTheDeviceItsValuesAreDoubtfulForTheLifeOfTheLine)
{
    runWithStored({Control, Configuration});
    EXPECT_THAT(awaitValues(rig::Indication, 1), ElementsAre(TagValue::ofByte(0)));
    device.dropConnection();
    waitUntilDown();
    // The revision changes between two connections, so the line can notice it only by comparing
    // what it finds at the second with what it knew before.
    device.set("LLN0$DC$NamPlt$configRev", Value::visibleString("2"));
    runUntilActive();
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                Contains(AllOf(HasSubstr("LD0"), HasSubstr("from 1 to 2"), HasSubstr("shortIED"))));

    const TagValue doubtful = TagValue::ofByte(1).withFlags(KIV_QUALITY_UNDEFINED_POSITION);
    device.change(rig::Indication, true);
    // The three values are the first interrogation, the one after the new connection and this
    // change.
    EXPECT_EQ(awaitValues(rig::Indication, 3).back(), doubtful);
    reconnect();
    // The revision is the same as at the connection before, but the stored types are still those
    // of the older revision, so the doubt must stay.
    EXPECT_EQ(awaitValues(rig::Indication, 4).back(), doubtful);
}
