/*
 * Exercises queries that look up report blocks, signals and model variables of an IED, and the
 * retries of a bad one. The fixture describes one data set and three report controls, which expand
 * to six blocks, and three signals. The tests then mark blocks as taken, add model variables or
 * shift a time, and compare what the queries find by position.
 */
#include "ied/spare/BlockQueries.h"
#include "ied/spare/ModelQueries.h"
#include "ied/spare/SignalQueries.h"
#include "ied/spare/Supervision.h"
#include "tests/support/BareIed.h"

using namespace testing;

namespace {

const std::string Ind1 = "LD0/GGIO1$ST$Ind1";
const std::string Ind2 = "LD0/GGIO1$ST$Ind2";

class SpareQueries : public BareIed {
protected:
    SpareQueries()
    {
        // Repmax decides the positions used below: a gives buffered 0, b gives buffered 1 and 2,
        // and u gives unbuffered 0 to 2.
        description.dataSet("LD0/LLN0$Events", {rig::object(Ind2)})
            .report("LD0/LLN0$BR$a", "Other")
            .report("LD0/LLN0$BR$b", "Events", R"(Repmax="2")")
            .report("LD0/LLN0$RP$u", "", R"(Repmax="3")");
        create({Ind1 + "$stVal", Ind2 + "$q", Ind2 + "$stVal"});
        FillRepLists1(*ied);
        ied->FillFreeRepLists();
    }

    vuRepCtrlRT* buffered(int i) { return ied->BRepList.Objects(i); }
    vuRepCtrlRT* unbuffered(int i) { return ied->URepList.Objects(i); }
    vuDataSetRT& events() { return *ied->PdfDSList.Objects(0); }
};

} // namespace

TEST_F(SpareQueries, BlocksThatAreTakenArePassedOver)
{
    // This leaves buffered 0 and 2 and unbuffered 1 untaken.
    buffered(1)->RptEna = unbuffered(0)->Resv = unbuffered(2)->Resv = true;
    EXPECT_EQ(GetIdFreeRep(*ied, 0, true, false, "$b0"), 2);
    EXPECT_EQ(GetIdFreeRep(*ied, 0, true, true, ""), -1);
    EXPECT_EQ(GetIdFreeRep(*ied, 0, false, true, ""), 1);
    EXPECT_EQ(GetIdFreeRep(*ied, 2, false, true, ""), -1);
    EXPECT_EQ(GetRep4PdfDs(*ied, true, events(), 0), buffered(2));
    EXPECT_EQ(GetRep4PdfDs(*ied, false, events(), 0), unbuffered(1));
    EXPECT_EQ(GetFirstRepResvVal(*ied, nullptr, true), unbuffered(0));
    // The search goes on behind the block passed in and skips unbuffered 1, which is not reserved;
    // null starts at the front.
    EXPECT_EQ(GetFirstRepResvVal(*ied, unbuffered(0), true), unbuffered(2));
    EXPECT_EQ(GetFirstBRepRptEnaVal(*ied, buffered(1), true), nullptr);
    // One index runs through both lists, buffered first: 3 is the first unbuffered block and 6
    // lies past the end.
    EXPECT_EQ(GetFreeArbitraryRep(*ied, 3), unbuffered(0));
    EXPECT_EQ(GetFreeArbitraryRep(*ied, 6), nullptr);
}

TEST_F(SpareQueries, ARecordLeadsToAllItsInstances)
{
    const ReportRecords records = GetCfgRep(*ied, "Events", "LD0/LLN0");
    ASSERT_NE(records.buffered, nullptr);
    EXPECT_EQ(records.unbuffered, nullptr);
    std::vector<vuRepCtrlRT*> blocks;
    EXPECT_EQ(FillTrialRepCtlList({records.buffered}, blocks), 2);
    EXPECT_THAT(blocks, ElementsAre(buffered(1), buffered(2)));
}

TEST_F(SpareQueries, SignalsAreFoundByIdByNameAndByMask)
{
    const auto& list = ied->Config.CfgSignalList;
    EXPECT_EQ(GetTabSigById(*ied, FirstId + 2), list.Objects(2));
    EXPECT_EQ(GetTabSigById(*ied, 2), nullptr);
    EXPECT_EQ(FindInCfgSignalsList(*ied, "IED1LD0", "GGIO1$ST$Ind2$stVal"), 2);
    EXPECT_EQ(FindInCfgSignalsList(*ied, "LD0", "GGIO1$ST$Ind2"), 1);
    EXPECT_EQ(FindInCfgSignalsList(*ied, "IED1LD0", "GGIO1$ST$Ind1$q"), -1);
    EXPECT_EQ(FindInCfgSignalsList(*ied, "IED1LD0", "GGIO1"), -2);

    events().Member(0).Elements.Objects(0)->IdxDump = -1;
    // With one data set of one member, 5 and 9 are out of range and the last pair is cut off, so
    // (0,0) alone can match.
    list.Objects(2)->sDataSetMask = "(5,0);(0,9);(0,0);(";
    FillIdxDumpDS(*ied);
    Set_IsInDS(*ied, events());
    EXPECT_TRUE(list.Objects(2)->IsInDS);
    EXPECT_FALSE(list.Objects(1)->IsInDS);
}

TEST_F(SpareQueries, NoWalkOfTheModelLeavesItsDataObject)
{
    variable("GGIO1$ST$Ind1");
    MyBufValueC& value = variable("GGIO1$ST$Ind1$stVal", ValueType::Boolean);
    MyBufValueC& label = variable("GGIO1$ST$Ind1$d", ValueType::VisibleString);
    // Ind10 begins with the text of Ind1, so a walk that compared names without the separator
    // would run on into it.
    variable("GGIO1$ST$Ind10$t", ValueType::Boolean);
    value.IdxInSL = 0;
    label.StoreString("door");

    EXPECT_EQ(GetValueAsString(*ied, {0, 0}), "false door ");
    EXPECT_EQ(FindMyBufByPointAndName(*ied, {0, 0}, "d"), &label);
    EXPECT_EQ(FindMyBufByPointAndName(*ied, {0, 0}, "$t"), nullptr);
    events().Positions = {{0, 2}, {0, 3}, NoPosition};
    EXPECT_EQ(SetRef2BigListIdx4DS(events(), *ied), 2);
    // The label had no signal index of its own; it gets 0 from stVal, which shares its data
    // object.
    EXPECT_EQ(label.IdxInSL, 0);
}

TEST_F(SpareQueries, ABadIedGetsFiveAttemptsAMinuteApart)
{
    for (int attempt = 1; attempt <= IedKeyAttempt + 1; ++attempt) {
        ied->PutStatus(IedBad);
        TestBad(*ied);
        ASSERT_EQ(ied->GetStatus(), IedBad);
        // Moving the start time back stands in for the wait. Without it TestBad leaves the status
        // alone, as the assertion above shows.
        ied->IedBadTime -= IedKeyDTm + 1;
        TestBad(*ied);
        ASSERT_EQ(ied->GetStatus(), attempt <= IedKeyAttempt ? IedReady : IedBad);
    }
}
