#include "config/IedDescription.h"
#include "core/Resources.h"
#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "ied/spare/BlockQueries.h"
#include "ied/spare/DataSetQueries.h"
#include "ied/spare/EntryIdStore.h"
#include "ied/spare/ModelQueries.h"
#include "mms/spare/ScanRequests.h"
#include "osi/ProtocolParamHolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// An IED that has no line and no device.
class LoneIed : public testing::Test {
protected:
    void describe(const std::string& body, const std::vector<std::string>& tags = {})
    {
        setProtocolParams(*readResource(":/ProtocolParams"));
        auto config = parseIedDescription(R"(<CfgIed IedName="IED1"><CfgLD LDname="LD0"/>)" + body + "</CfgIed>").ied;
        for (const std::string& name : tags)
            config->CfgSignalList.Objects(config->CfgSignalList.AddObject(name, std::make_unique<vuTabSignal>()))
                ->ProtName = name;
        ied.emplace(std::move(config), 0, "", StageStepActionList);
        ied->FillDataSetRTList1();
    }

    /// Empties the request queue, and gives the number of variables of each read.
    std::vector<size_t> queuedReads()
    {
        std::vector<size_t> sizes;
        for (ElemReq4Cfg request; ied->RequestQueue.Get(request) >= 0;)
            sizes.push_back(
                itemsOf(request.service().choice.read.variableAccessSpecification.choice.listOfVariable).size());
        return sizes;
    }

    std::optional<vuIedRT> ied;
};

const std::string Reports = R"(<CfgReport ReportPref="LD0/LLN0" Reportname="b" Buffered="true" Repmax="3"/>
                               <CfgReport ReportPref="LD0/LLN0" Reportname="u" Repmax="2"/>)";

} // namespace

TEST_F(LoneIed, TheScanReadsFreeObjectsAndDueSetsInChunks)
{
    std::string freeObjects;
    for (int i = 0; i < 130; ++i)
        freeObjects += R"(<CfgSigInPredDS Signame="LD0/G$ST$F)" + Int2Str(i) + "\"/>";
    describe("<CfgFreeOb>" + freeObjects + R"(</CfgFreeOb><CfgClDS nameDS="U" TypeScope="1" PoolTm="5000">
        <CfgUDSSignal ProtName="LD0/G$ST$A"><CfgSigDaiInUds NameDAI="LD0/G$ST$A$v"/></CfgUDSSignal></CfgClDS>)",
             {"LD0/G$ST$A$v"});
    for (int i = 0; i < 25; ++i)
        ied->UserDSList.Objects(0)->Add2RTContList("LD0/G$ST$M" + Int2Str(i));

    QueryEmpty(*ied, 1);
    EXPECT_THAT(queuedReads(), ElementsAre(60, 60, 10));
    QueryEmptyUds(*ied, 4);
    EXPECT_THAT(queuedReads(), IsEmpty());
    QueryEmptyUds(*ied, 5);
    EXPECT_THAT(queuedReads(), ElementsAre(10, 10, 5));

    for (int tick = 0; tick < 11; ++tick)
        QueryEmpty(*ied, tick);
    EXPECT_EQ(queuedReads().size(), 31u);
}

TEST_F(LoneIed, BlocksAreMadeFromTheDescriptionAndFoundByTheirState)
{
    describe(Reports);
    FillRepLists1(*ied);
    vuRepCtrlRT* first = GetRepBySample(*ied, "LD0/LLN0$BR$b");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetLastNext().GetFullRTName(), "IED1LD0/LLN0$BR$b03");

    first->RptEna = ied->URepList.Objects(1)->Resv = true;
    EXPECT_EQ(GetIdFreeRep(*ied, 0, true, true, ""), 1);
    EXPECT_EQ(GetIdFreeRep(*ied, 0, false, false, "u02"), -1);
    EXPECT_EQ(GetFirstBRepRptEnaVal(*ied, nullptr, true), first);
    EXPECT_EQ(GetFirstBRepRptEnaVal(*ied, first, true), nullptr);

    int applied = 0;
    EXPECT_EQ(SetInfo2ListEId(*ied, first->GetFullRTName(), "short"), -1);
    SetInfo2ListEId(*ied, first->GetFullRTName(), "12345678");
    SetInfo2ListEId(*ied, "another", "12345678");
    EXPECT_EQ(InspectBRep(*ied, applied), 1);
    EXPECT_EQ(first->LastEntryID.back(), '8');
}

TEST_F(LoneIed, NamesAreSplitAndNumbered)
{
    describe("");
    std::string node, fc, object, rest;
    EXPECT_EQ(GetPartNamesByFullNames("LN$MX$A$phsA$q", node, fc, object, rest), 15);
    EXPECT_EQ(object + " " + rest, "A phsA$q");
    EXPECT_EQ(GetPartNamesByFullNames("LN$MX", node, fc, object, rest), 3);
    EXPECT_EQ(GetPartNamesByFullNames("", node, fc, object, rest), 0);

    EXPECT_EQ(GetDSName(*ied, "Set"), "Set_1");
    ied->DataSetsOnDevice.AddString("Set_7");
    EXPECT_EQ(GetDSName(*ied, "Set"), "Set_8");
}

TEST_F(LoneIed, TheReleaseRowSkipsWhatThereIsNothingToRestoreFor)
{
    describe(Reports);
    FillRepLists1(*ied);
    ied->TryAddRep2ActRepList(*ied->URepList.Objects(0));
    SetStageParam3(*ied);
    StageSequence& cursor = ied->Procedure;
    cursor.Stady = rowNamed(*ied, "FreeRep").Index;
    std::vector<std::string> written;
    for (cursor.Stage = cursor.Step = 0; cursor.Step < 4; ++cursor.Step) {
        FreeRep(*ied);
        for (ElemReq4Cfg request; ied->RequestQueue.Get(request) >= 0;) {
            const auto variables =
                itemsOf(request.service().choice.write.variableAccessSpecification.choice.listOfVariable);
            written.push_back(
                GetLastVar(textOf(variables[0].variableSpecification.choice.name.choice.domain_specific.itemId)));
        }
    }
    EXPECT_THAT(written, ElementsAre("RptEna", "Resv"));
}

TEST(InvokeIds, RunFrom1To29999AndRoundAgain)
{
    while (vuIedRT::GetInvId() != 29999) {
    }
    EXPECT_EQ(vuIedRT::GetInvId(), 1);
}
