// Which writes start a command, and what the device receives of them.

#include "tests/line/CommandFixture.h"

#include <algorithm>
#include <cmath>

using host::TagValue;
using sim::Service;
using sim::Value;
using testing::ElementsAre;
using testing::HasSubstr;

using CommandValues = CommandTest;

TEST_F(CommandValues, SelectAndOperCarryOneStructureInTheDevicesOwnForm)
{
    const std::string tag = addControl("CSWI2$CO$Pos", {Model::SelectEnhanced, {}, false, {}, true});
    device.set("CSWI2$CO$Pos$Oper$Test", true);
    runUntilActive();
    const sim::Time before = std::chrono::system_clock::now() - std::chrono::seconds(1);
    command(1, tag);
    awaitValues(tag, 1);
    command(0, tag);
    ASSERT_SOON(acks(tag) == "+1 +0");

    const std::vector<Value> opers = device.written("$Oper");
    ASSERT_EQ(opers.size(), 2u);
    const Value& ctlNum = opers[0][3];
    const Value& stamp = opers[0][4];
    const std::string ident = "remote via ControlClient";
    const Value origin = Value::structure({2, Value::octetString({ident.begin(), ident.end()})});
    const Value noOperTm = device.value("CSWI2$CO$Pos$Cancel$operTm");
    EXPECT_EQ(opers[0], Value::structure({true, noOperTm, origin, ctlNum, stamp, false, Value::bitString("11")}));
    EXPECT_EQ(opers[1][3], Value::unsignedInteger(ctlNum.asInt() % 255 + 1));
    EXPECT_GE(stamp.asTime(), before);
    EXPECT_LE(stamp.asTime(), std::chrono::system_clock::now());
    EXPECT_EQ(device.written("$SBOw"), opers);
}

TEST_F(CommandValues, AValueGoesOutWholeOrNotAtAll)
{
    const auto control = [&](const char* name, const Value& ctlVal) {
        return addControl(std::string("GGIO1$CO$") + name, {Model::Direct, {}, ctlVal});
    };
    const std::string boolean = control("SPCSO", false);
    const std::string twoBits = control("DPCSO", Value::doublePoint(0));
    const std::string int8 = control("TapPos", Value::integer(0, 8));
    const std::string int32 = control("ISCSO", Value::integer(0, 32));
    const std::string unsignedOne = control("Count", Value::unsignedInteger(0));
    const std::string analogue = control("AnOut", Value::record({{"f", 0.0}}));
    const std::string array = control("ArOut", Value::array({false, false}));
    const std::optional<Value> refused;
    const std::tuple<std::string, TagValue, std::optional<Value>> cases[] = {
        {boolean, TagValue::ofInteger(256), true},
        {boolean, TagValue::ofDouble(1), true},
        {boolean, TagValue::ofDouble(0.5), refused},
        {boolean, TagValue::ofDouble(NAN), refused},
        {boolean, TagValue::ofShortText("1"), refused},
        {boolean, TagValue::ofBlock("\1"), refused},
        {boolean, TagValue(), refused},
        {boolean, TagValue::ofDouble(0), false},
        {twoBits, TagValue::ofByte(0), Value::bitString("01")},
        {twoBits, TagValue::ofByte(1), Value::bitString("10")},
        {twoBits, TagValue::ofByte(4), refused},
        {twoBits, TagValue::ofInteger(-1), refused},
        {twoBits, TagValue::ofByte(3), Value::bitString("00")},
        {int8, TagValue::ofInteger(-128), -128},
        {int8, TagValue::ofByte(128), refused},
        {int8, TagValue::ofByte(127), 127},
        {int32, TagValue::ofByte(255), 255},
        {int32, TagValue::ofInteger(256), 256},
        {int32, TagValue::ofInteger(1LL << 32), refused},
        {int32, TagValue::ofDouble(1e30), refused},
        {int32, TagValue::ofDouble(-70000), -70000},
        {unsignedOne, TagValue::ofByte(1), refused},
        {unsignedOne, TagValue::ofByte(1), refused}, // The refusal left the command free for the next write.
        {analogue, TagValue::ofDouble(1), refused},
        {array, TagValue::ofByte(1), refused},
        {array, TagValue::ofByte(1), refused},
        {boolean, TagValue::ofByte(1), true},
    };
    runUntilActive();

    for (const auto& [tag, written, sent] : cases) {
        SCOPED_TRACE(tag + " " + describe(written));
        device.clearJournal();
        const size_t before = host.values(tag).size();
        line->write(tag, written);
        EXPECT_EQ(awaitValues(tag, before + 1).back().cause, sent ? KIV_CAUSE_POSITIVE_ACK : KIV_CAUSE_NEGATIVE_ACK);
        const std::vector<Value> opers = device.written("$Oper");
        ASSERT_EQ(opers.size(), sent ? 1u : 0u);
        EXPECT_EQ(sent ? std::optional(opers[0][0]) : refused, sent);
    }
    EXPECT_THAT(iedLog(), HasSubstr("Error on cmd: IED1LD0/GGIO1$CO$Count$Oper$ctlVal ctlVal unknow type"));
}

TEST_F(CommandValues, ARefusalGivesBackTheValueWrittenWhetherTheLineRunsOrNot)
{
    const std::string twoBits = addControl("GGIO1$CO$DPCSO", {Model::Direct, {}, Value::doublePoint(0)});
    const TagValue writes[] = {TagValue::ofDouble(0.5), TagValue::ofDouble(-2.5), TagValue::ofDouble(1e30),
                               TagValue::ofByte(4)};
    runUntilActive();
    for (const bool running : {true, false}) {
        if (!running) {
            device.dropConnection();
            waitUntilDown();
        }
        for (const TagValue& written : writes) {
            SCOPED_TRACE(describe(written) + (running ? " while running" : " while down"));
            const size_t before = host.values(twoBits).size();
            line->write(twoBits, written);
            EXPECT_EQ(awaitValues(twoBits, before + 1).back(), written.withCause(KIV_CAUSE_NEGATIVE_ACK));
        }
    }
    EXPECT_THAT(device.written("$Oper"), testing::IsEmpty());
}

TEST_F(CommandValues, ACommandTagOperatesThroughItsSignalTagAndGetsTheAcknowledgement)
{
    constexpr uint32_t CommandTagNumber = 100;
    config.tags.back().kind = 0;
    config.tags.push_back(host::commandTag(rig::Switch, KIV_TYPE_BYTE));
    config.tags.back().number = CommandTagNumber;
    runWith(Model::Direct);

    line->write(*line->unit().findTag(CommandTagNumber), TagValue::ofByte(0));
    awaitValues(rig::Switch, 1);
    command(1);
    awaitValues(rig::Switch, 2);
    EXPECT_EQ(received(), "Oper=0 Oper=1");
    EXPECT_EQ(acks(), "+0 ?1") << "Only a tag of the acknowledged kind is told the verdict";
}

TEST_F(CommandValues, AWriteThatFindsNoControlObjectIsRefusedAndSaysWhy)
{
    const std::string alone = "LD0/CSWI2$CO$Pos$Oper$ctlVal";
    const std::string absent = "LD0/CSWI3$CO$Pos$Oper$ctlVal";
    device.addControl("CSWI2$CO$Pos");
    config.tags.insert(config.tags.end(), {host::commandTag(alone, KIV_TYPE_BYTE), rig::controlTag(absent)});
    runUntilActive();
    device.clearJournal();

    for (const std::string& tag : {alone, absent})
        command(1, tag);
    EXPECT_SOON(acks(alone) == "-1" && acks(absent) == "-1");
    EXPECT_THAT(device.journal(), testing::IsEmpty());
    const std::string noObject = "Cmd for " + alone + " refused: no tag of the line names it as the ctlVal of an Oper";
    EXPECT_THAT(
        host.logTexts(KIV_LOG_ERROR),
        testing::IsSupersetOf({noObject, "Cmd for IED1LD0/CSWI3$CO$Pos refused: the device has no IED1" + absent}));

    device.dropConnection();
    waitUntilDown();
    const size_t indications = host.values(rig::Indication).size();
    for (const std::string& tag : {alone, absent, rig::Indication})
        command(0, tag);
    EXPECT_SOON(acks(alone) == "-1 -0" && acks(absent) == "-1 -0") << "while down";
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), noObject), 2);
    settle();
    EXPECT_EQ(host.values(rig::Indication).size(), indications) << "a tag that is no command tag is told nothing";
}

TEST_F(CommandValues, OtherWritesStartNothing)
{
    const std::string cancel = "LD0/CSWI1$CO$Pos$Cancel$ctlVal";
    const std::string setPoint = "LD0/GGIO1$SP$Limit$setVal";
    device.addVariable(setPoint, 0);
    config.tags.insert(config.tags.end(), {rig::controlTag(cancel), rig::controlTag(setPoint)});
    runUntilActive();
    device.clearJournal();
    const size_t values = host.valueCount();

    for (const std::string& tag : {cancel, setPoint, rig::Indication})
        command(1, tag);
    EXPECT_THAT(device.journal(), testing::IsEmpty());
    EXPECT_EQ(host.valueCount(), values);
}

TEST_F(CommandValues, AWriteThatNoControlModelCanCarryOutIsRefusedAndSaysWhy)
{
    const std::string statusOnly = addControl("CSWI3$CO$Pos", {Model::StatusOnly});
    const std::string unknownModel = addControl("CSWI4$CO$Pos", {static_cast<Model>(7)});
    runUntilActive();
    device.clearJournal();

    for (const std::string& tag : {statusOnly, unknownModel})
        command(1, tag);
    EXPECT_SOON(acks(statusOnly) == "-1" && acks(unknownModel) == "-1");
    EXPECT_THAT(device.journal(), testing::IsEmpty());
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                testing::IsSupersetOf({"Cmd for IED1LD0/CSWI3$CO$Pos refused: its ctlModel is 0, status only",
                                       "Cmd for IED1LD0/CSWI4$CO$Pos refused: its ctlModel is 7, which no control "
                                       "model has"}));
    EXPECT_THAT(iedLog(), HasSubstr("Invalid ctlModel for IED1LD0/CSWI4$CO$Pos"));
    EXPECT_EQ(iedLog().find("Read ctlModel for IED1LD0/CSWI3$CO$Pos good"), std::string::npos);
}

TEST_F(CommandValues, AnObjectIsNotTakenForOneWithASimilarName)
{
    const std::string one = addControl("GGIO1$CO$SPCSO1", {Model::Select});
    const std::string ten = addControl("GGIO1$CO$SPCSO10", {Model::SelectEnhanced, {}, Value::unsignedInteger(0)});
    const std::string named = addControl("GGIO1$CO$SbowLamp", {Model::Select});
    const std::string byWrite = addControl("GGIO1$CO$Horn", {Model::Select, {}, false, sim::Selection::SbOw});
    runUntilActive();
    device.clearJournal();

    for (const std::string& tag : {one, ten, named, byWrite}) {
        line->write(tag, TagValue::ofByte(1));
        awaitValues(tag, 1);
    }
    EXPECT_THAT((std::vector{acks(one), acks(ten), acks(named), acks(byWrite)}), ElementsAre("+1", "-1", "+1", "+1"));
    EXPECT_EQ(received("GGIO1$CO$SPCSO1"), "SBO Oper=1");
    EXPECT_EQ(received("GGIO1$CO$SPCSO10"), "");
    EXPECT_EQ(received("GGIO1$CO$SbowLamp"), "SBO Oper=1");
    EXPECT_EQ(received("GGIO1$CO$Horn"), "SBOw=1 Oper=1");
}

TEST_F(CommandValues, AControlThatCannotBeReadIsOperatedAllTheSame)
{
    const std::string tag = addControl("CSWI2$CO$Pos", {Model::Direct, {}, Value::doublePoint(0), {}, true});
    device.on(Service::Read, "CSWI2$CO$Pos", sim::Reaction::accessFailure());
    runUntilActive();
    command(1, tag);
    EXPECT_SOON(acks(tag) == "+1");
    EXPECT_THAT(device.operations("CSWI2$CO$Pos"), ElementsAre(Value::bitString("10")));
}

TEST_F(CommandValues, ARefusedReadOfAControlModelCostsOnlyItsCommandUntilAConnectionReadsIt)
{
    const std::string byError = addControl("CSWI2$CO$Pos", {Model::Direct});
    const std::string byFailure = addControl("CSWI3$CO$Pos", {Model::Direct});
    const auto refuseReads = [this] {
        device.on(Service::Read, "CSWI2$CF$Pos", sim::Reaction::confirmedError());
        device.on(Service::Read, "CSWI3$CF$Pos", sim::Reaction::accessFailure());
    };
    const auto readsOfModels = [this] {
        return device.requests(Service::Read, "CSWI2$CF$Pos").size() +
               device.requests(Service::Read, "CSWI3$CF$Pos").size();
    };
    refuseReads();
    runUntilActive();
    EXPECT_EQ(device.counters().connections, 1);
    command(0, byError);
    command(0, byFailure);
    command(0);
    EXPECT_SOON(acks(byError) == "-0" && acks(byFailure) == "-0" && acks() == "+0");
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR),
                testing::IsSupersetOf({"Cmd for IED1LD0/CSWI2$CO$Pos refused: the device did not give its ctlModel "
                                       "when it was read",
                                       "Cmd for IED1LD0/CSWI3$CO$Pos refused: the device did not give its ctlModel "
                                       "when it was read"}));

    // Each later connection reads them again, until it gets them.
    device.clearJournal();
    reconnect();
    EXPECT_EQ(readsOfModels(), 2u);
    command(1, byError);
    EXPECT_SOON(acks(byError) == "-0 -1");
    device.clearRules();
    for (const size_t reads : {2u, 0u}) {
        device.clearJournal();
        reconnect();
        EXPECT_EQ(readsOfModels(), reads);
        const size_t before = host.values(byFailure).size();
        command(1, byError);
        command(1, byFailure);
        EXPECT_EQ(awaitValues(byError, before + 1).back().cause, KIV_CAUSE_POSITIVE_ACK);
        EXPECT_EQ(awaitValues(byFailure, before + 1).back().cause, KIV_CAUSE_POSITIVE_ACK);
    }
    EXPECT_EQ(device.operations("CSWI2$CO$Pos").size(), 2u);
}
