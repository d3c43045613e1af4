#include "mms/spare/ScanRequests.h"

#include "mms/UMMSonC.h"
#include "tests/support/BareIed.h"

using namespace testing;

namespace {

class ScanRequests : public BareIed {
protected:
    /// A user set for which the device has told that many members.
    vuDataSetRT& userSet(int members, const std::string& domain = "LD0")
    {
        description.userSet("Mine", rig::AssociationScope, {rig::object("LD0/A")});
        create({"LD0/A$stVal"});
        vuDataSetRT& set = *ied->UserDSList.Objects(0);
        for (int i = 0; i < members; ++i)
            set.Add2RTContList(domain + "/M" + Int2Str(i));
        return set;
    }
};

} // namespace

TEST_F(ScanRequests, MembersAreReadByTensUntilTheQueueIsFull)
{
    userSet(25, "IED1LD0");
    QueryEmptyUds(*ied, 1);
    EXPECT_THAT(takeRequests(), ElementsAre(SizeIs(10), SizeIs(10), AllOf(SizeIs(5), Contains("IED1LD0/M24"))));

    for (int i = 0; i < 30; ++i)
        BasePut2Query(*ied, pduGetNameListReqVMD(BasicObjectClass_domain));
    QueryEmptyUds(*ied, 2);
    EXPECT_THAT(takeRequests().back(), Contains("IED1LD0/M0"));
}

TEST_F(ScanRequests, ASetIsReadWhenItsPeriodComesRoundAndNoBlockReportsIt)
{
    vuDataSetRT& set = userSet(1);
    const auto readsInTenTicks = [&](uint32_t periodMs) {
        set.UserRecord->PoolTm = periodMs;
        for (int tick = 1; tick <= 10; ++tick)
            QueryEmptyUds(*ied, tick);
        return takeRequests().size();
    };
    EXPECT_EQ(readsInTenTicks(5000), 2u);
    EXPECT_EQ(readsInTenTicks(500), 10u);
    set.Active = true;
    EXPECT_EQ(readsInTenTicks(500), 0u);
}

TEST_F(ScanRequests, OfAPredefinedSetOnlyMembersWithSignalsAreRead)
{
    description.dataSet("LD0/LLN0$Set", {rig::object("LD0/A"), rig::object("LD0/B"), rig::object("LD0/C")});
    create({"LD0/A$stVal", "LD0/C$stVal"});
    vuDataSetRT& set = *ied->PdfDSList.Objects(0);
    set.Content.AddObject("LD0/A", &set.Member(0));
    set.Content.AddObject("LD0/B", &set.Member(1));
    set.Content.AddString("LD0/C");
    QueryEmptyPdf(*ied, 5);
    EXPECT_THAT(takeRequests(), ElementsAre(Names{"IED1LD0/A"}));
}
