// The rows of the connection procedure that never run, each called as the procedure would call it.

#include "ied/procedure/Steps.h"
#include "ied/spare/BlockQueries.h"
#include "ied/spare/ModelQueries.h"
#include "ied/spare/Nameplates.h"
#include "tests/support/BareIed.h"

using namespace testing;

namespace {

// Places the procedure's cursor on a single row, so that a test can call the row's function
// directly with the state it expects.
class SwitchedOffRows : public BareIed {
protected:
    /// Makes the row the only one that is enabled, and enters it.
    void enter(std::string_view name)
    {
        StageSequence& cursor = ied->Procedure;
        // With the other rows disabled, no enabled row is left to go on to when this one ends.
        for (StageStepAction& row : cursor.Rows)
            row.Enabled = row.Name == name;
        cursor.Stady = rowNamed(*ied, name).Index;
        cursor.Stage = cursor.Step = cursor.SubStep = 0;
        cursor.StadyFirst = true;
        ied->PutStatus(IedInitPass);
    }

    /// The description's nameplate, and a model of the device that has it with that revision; null for one without.
    void describeNameplate(const char* revision)
    {
        description.body = R"(<CfgNamPlt LDname="LD0" LNname="LLN0" configRev="7"/>)";
        create();
        // The description asks for revision 7 in every case; the argument is what the device
        // holds. For null the model is left unfilled, so the check finds no nameplate at all.
        if (revision) {
            ASSERT_EQ(FirstFillSeparateNamePlt(*ied), 0);
            ied->Model.GetVarByFullName("IED1LD0/LLN0$DC$NamPlt$configRev")->StoreString(revision);
        }
    }
};

} // namespace

TEST_F(SwitchedOffRows, OnlyTheConfiguredRevisionPassesTheCheckOfTheDescriptionsNameplates)
{
    describeNameplate("7");
    EXPECT_EQ(CheckNamPltData(*ied), 0);

    describeNameplate("8");
    EXPECT_EQ(CheckNamPltData(*ied), -1);
    EXPECT_THAT(log(), HasSubstr("Error: IED1LD0/LLN0$DC$NamPlt -- trouble with configRev"));

    describeNameplate(nullptr);
    EXPECT_EQ(CheckNamPltData(*ied), -1);
    EXPECT_THAT(log(), HasSubstr("IED1LD0LLN0$DC$NamPlt  not found -- disconnect"));
}

TEST_F(SwitchedOffRows, MembersThatStandElsewhereInTheDeviceAreFollowedThere)
{
    description.dataSet("LD0/LLN0$Set", {rig::object("LD0/A"), rig::object("LD0/B"), rig::object("LD0/C")});
    create({"LD0/A$stVal"});
    vuDataSetRT& set = *ied->PdfDSList.Objects(0);
    set.OnDevice = set.PredefinedRecord->CfgSigInPredDSList.Objects(0)->HasSignals = true;
    // The description has A, B, C and the device X, B, A. X is unknown and gives null, B stands at
    // 1 in both but has no signal, and A is followed from 0 to 2. C is missing from the device,
    // hence Iddev=-1.
    for (const char* member : {"LD0/X", "LD0/B", "LD0/A"})
        set.Add2RTContList(member);
    enter("CompareContPdfDS");
    CompareContPdfDS(*ied);

    EXPECT_THAT(std::vector(set.Content.begin(), set.Content.end()), ElementsAre(nullptr, nullptr, &set.Member(0)));
    // A flag of 1 marks a position where the two orders differ; B keeps its place and has 0.
    EXPECT_THAT(set.MemberFlags, ElementsAre(1, 0, 1));
    EXPECT_THAT(log(), AllOf(HasSubstr("Warning : DS_name LD0/LLN0$Set item LD0/A Idconf=0 Iddev=2"),
                             HasSubstr("Warning :  Idconf=2 Iddev=-1"), HasSubstr("BreakAndSetKeyCompareContDS")));
    EXPECT_EQ(ied->GetStatus(), IedRun);
}

TEST_F(SwitchedOffRows, TheReleaseGivesBackEachBlockAndDeletesTheReportedSets)
{
    description.report("LD0/LLN0$BR$b").report("LD0/LLN0$RP$u");
    description.userSet("Mine", rig::AssociationScope, {rig::object("LD0/A")});
    create({"LD0/A$stVal"});
    FillRepLists1(*ied);
    // The block refers to a set that lives with the association, so its release has to write
    // DatSet too, which the buffered block does not need.
    ied->URepList.Objects(0)->DatSet = "@Mine";
    ied->UserDSList.Objects(0)->Active = true;
    ied->TryAddRep2ActRepList(*ied->BRepList.Objects(0));
    ied->TryAddRep2ActRepList(*ied->URepList.Objects(0));
    SetStageParam3(*ied);

    enter("FreeRep");
    // The loop advances Step itself, in place of the answers that would do so. Five calls produce
    // four requests.
    for (int answer = 0; answer < 5; ++answer, ++ied->Procedure.Step)
        FreeRep(*ied);
    const std::string unbuffered = "IED1LD0/LLN0$RP$u01";
    // The order matters: a block has to be disabled before its DatSet can be changed, and Resv
    // goes last because it gives the block up to other clients.
    EXPECT_THAT(takeRequests(), ElementsAre(Names{"IED1LD0/LLN0$BR$b01$RptEna"}, Names{unbuffered + "$RptEna"},
                                            Names{unbuffered + "$DatSet"}, Names{unbuffered + "$Resv"}));
    enter("FreeUserDS");
    FreeUserDS(*ied);
    ElemReq4Cfg request;
    // The queue was emptied by takeRequests above, so the request taken here comes from
    // FreeUserDS.
    ASSERT_EQ(ied->RequestQueue.Get(request), 0);
    EXPECT_EQ(request.service().present, ServiceRequest_PR_deleteNamedVariableList);

    EndBigConnect2(*ied);
    EXPECT_EQ(ied->GetStatus(), IedStopped);
    EXPECT_TRUE(ied->ActRepList.IsEmpty());
}
