// The rows behind the row count: a release that awaits each answer. The line releases through SoftConclude instead.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Release.h"
#include "ied/procedure/Steps.h"

#include <QThread>

#include <cstdio>

namespace {

constexpr unsigned long PauseAfterDisablingMs = 100;

/// Queues the first request of the block's release from the current step on; false when none is left.
bool releaseNextStep(vuIedRT& ied, vuRepCtrlRT& block)
{
    StageSequence& cursor = ied.Procedure;
    std::vector<MmsPduPtr> requests = releaseRequests(block);
    cursor.Row().StepCount = static_cast<int>(requests.size());
    while (cursor.Step < cursor.Row().StepCount && !requests[cursor.Step])
        ++cursor.Step;
    if (cursor.Step >= cursor.Row().StepCount)
        return false;

    block.RptEna = false;
    BaseQueryInBigCon(ied, std::move(requests[cursor.Step]));
    if (cursor.Step == 0 && !block.IsBuf())
        QThread::msleep(PauseAfterDisablingMs);
    return true;
}

} // namespace

void EndBigConnect1(vuIedRT& ied)
{
    ied.Put2Log("EndBigConnect()");
    ied.PutStatus(IedRun);
    std::printf("%s\tstatus = IedRun\n", ied.IedName().c_str());
}

void FreeRep(vuIedRT& ied)
{
    StageSequence& cursor = ied.Procedure;
    while (vuRepCtrlRT* block = ied.ActRepList.Objects(cursor.Stage)) {
        ied.Prt2KivLog(" FreeRep", block->GetFullRTName());
        if (releaseNextStep(ied, *block))
            return;
        if (cursor.ToStageNum(cursor.Stage + 1) < 0)
            break;
    }
    cursor.ToStadyNum(cursor.Stady + 1);
    Q_EMIT ied.CallRunStage();
}

void FreeUserDS(vuIedRT& ied)
{
    const vuDataSetRT* set = ied.UserDSList.Objects(ied.Procedure.Stage);
    if (MmsPduPtr request = set ? releaseRequest(ied, *set) : nullptr)
        BaseQueryInBigCon(ied, std::move(request));
    else
        passOver(ied);
}

void EndBigConnect2(vuIedRT& ied)
{
    ied.PutStatus(IedStopped);
    ied.ActRepList.Clear();
    ied.Prt2KivLog("EndBigconnect2", "status " + Int2Str(ied.GetStatus()));
    Q_EMIT ied.sigConclude();
}
