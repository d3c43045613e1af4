/*
 * Calls runPass of ThrScan4ObjRead and ThrBase by hand over one IED, which the fixture enters in
 * the global GlobIedList, and checks the requests or the status that follow. One test starts a
 * real thread instead.
 */
#include "driver/spare/SupervisorThreads.h"
#include "driver/CClient61850.h"
#include "ied/IedRegistry.h"
#include "tests/support/BareIed.h"
#include "tools/host/Line.h"
#include "tools/host/Recorder.h"

using namespace testing;

namespace {

class SupervisorThreads : public BareIed {
protected:
    SupervisorThreads()
    {
        description.userSet("Mine", rig::AssociationScope, {rig::object("LD0/A")});
        create({"LD0/A$stVal"});
        GlobIedList.add(*ied, client);
    }
    // The list is global and outlives the fixture, so the IED has to leave it before the base
    // class lets go of it.
    ~SupervisorThreads() override { GlobIedList.remove(*ied); }

    host::Clock clock{host::Clock::Mode::Simulated};
    host::Recorder heard;
    host::Line line{rig::bareLine(), clock, heard};
    CClient61850 client{line.record(), host::services()};
};

} // namespace

TEST_F(SupervisorThreads, TheScanReadsOnlyFromARunningIed)
{
    vuDataSetRT& set = *ied->UserDSList.Objects(0);
    set.Add2RTContList("LD0/A");
    set.UserRecord->PoolTm = 2000;
    ThrScan4ObjRead scan;
    // The two passes at IedReady ask for nothing, and the two at IedRun together give a single
    // read.
    for (const IedStatus status : {IedReady, IedReady, IedRun, IedRun}) {
        ied->PutStatus(status);
        scan.runPass();
    }
    EXPECT_THAT(takeRequests(), ElementsAre(Names{"IED1LD0/A"}));
}

TEST_F(SupervisorThreads, AFailedIedThatIsActiveIsReadyAtTheThirdPass)
{
    ThrBase supervisor;
    ied->PutStatus(IedFail);
    // This pass meets a failed IED that is not active, and does not count towards the three below.
    supervisor.runPass();
    ied->PutActive(true);
    for (const IedStatus expected : {IedFail, IedFail, IedReady}) {
        supervisor.runPass();
        EXPECT_EQ(ied->GetStatus(), expected);
    }
}

TEST_F(SupervisorThreads, AThreadThatRunsEndsWithItsObject)
{
    // The temporary dies at the end of this statement, so its destructor meets a thread that has
    // only just been started.
    ThrScan4ObjRead().start();
}
