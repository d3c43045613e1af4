#include "driver/spare/SupervisorThreads.h"

#include "driver/UReadWriteKivThr.h"
#include "driver/spare/ClientUtilities.h"
#include "ied/IedRegistry.h"
#include "ied/UIedClass.h"
#include "mms/spare/ScanRequests.h"

#include <cstdio>

void ThrScan4ObjRead::run()
{
    for (int tick = 0; !isInterruptionRequested(); msleep(MsPerSecond)) {
        GlobIedList.forEach([&](vuIedRT& ied) {
            ++tick;
            if (ied.GetStatus() != IedRun)
                return;
            QueryEmpty(ied, tick);
            QueryEmptyPdf(ied, tick);
            QueryEmptyUds(ied, tick);
        });
    }
}

void ThrBase::run()
{
    constexpr unsigned long PeriodMs = 2000;
    constexpr int LooksBeforeRetry = 2;
    for (std::map<const vuIedRT*, int> looks; !isInterruptionRequested(); msleep(PeriodMs)) {
        GlobIedList.forEach([&](vuIedRT& ied) {
            if (!ied.GetActive() || ied.GetStatus() != IedFail || looks[&ied]++ < LooksBeforeRetry)
                return;
            looks.erase(&ied);
            ied.PutStatus(IedReady);
        });
    }
}

ThrScan4ObjRead& HThrRead()
{
    static ThrScan4ObjRead thread;
    return thread;
}

ThrBase& HThrBase()
{
    static ThrBase thread;
    return thread;
}

int GetIntervals(const PollIntervals& ms, PollIntervals& seconds)
{
    seconds = {std::max(ms.min / MsPerSecond, 1), std::max(ms.max / MsPerSecond, 1)};
    return seconds.max;
}

void GetMinMaxRead(PollIntervals& ms)
{
    constexpr int LongestMs = 20000;
    GlobIedList.forEach([&](vuIedRT& ied) {
        if (const vuDataSetRT* first = ied.PdfDSList.Objects(0); first && first->IsUnusedRep())
            ms = {std::min(ms.min, first->GetPoolTm()), std::max(ms.max, first->GetPoolTm())};
    });
    ms = {std::max(ms.min, MsPerSecond), std::min(ms.max, LongestMs)};
}

int SetIedActive(vuIedRT& ied, bool active)
{
    ied.PutActive(active);
    if (!active && (ied.GetStatus() == IedReady || ied.GetStatus() == IedStarting)) {
        ied.PutStatus(IedStopped);
        Put2MainLog_DEP(ied.IedName() + "\tstatus = IedStopped");
    }
    return -1;
}

void ConcludeClient()
{
    constexpr unsigned long GraceMs = 1000 + 1500;
    static std::atomic<bool> StartedConclude{false};
    if (!StartedConclude.exchange(true)) {
        std::puts("TimeOut 1c");
        QThread::msleep(GraceMs);
        HostQueues::shared()->StopThrKivQueue();
        std::puts("DU_Ziziri61850 is finished");
    }
    StartedConclude = false;
}
