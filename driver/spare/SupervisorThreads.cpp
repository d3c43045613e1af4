/*
 * Runs two periodic watchers over the global list of IEDs and holds the helpers for their poll
 * times, activation and shutdown. One thread queries IEDs that are running, the other puts failed
 * ones back to ready after a delay. Both repeat a pass and a sleep until they are interrupted, and
 * their destructors wait for that. The status of an IED is what links them: a retry in one thread
 * can lead to queries in the other.
 */
#include "driver/spare/SupervisorThreads.h"

#include "driver/UReadWriteKivThr.h"
#include "driver/spare/ClientUtilities.h"
#include "ied/IedRegistry.h"
#include "ied/UIedClass.h"
#include "ied/spare/ProcessEvents.h"
#include "mms/spare/ScanRequests.h"

#include <cstdio>

namespace {

/// Qt ends the process when a thread object goes while its thread runs.
void stop(QThread& thread)
{
    thread.requestInterruption();
    // The loops look at the request only between rounds, so this can block for the rest of a pass
    // and its sleep, up to 2 seconds of sleep for ThrBase.
    thread.wait();
}

} // namespace

ThrScan4ObjRead::~ThrScan4ObjRead()
{
    // This has to happen in the destructor of the class itself: the running thread still uses
    // runPass and tick_, which must not go before it has ended.
    stop(*this);
}

void ThrScan4ObjRead::run()
{
    for (; !isInterruptionRequested(); msleep(MsPerSecond))
        runPass();
}

void ThrScan4ObjRead::runPass()
{
    GlobIedList.forEach([this](vuIedRT& ied) {
        // The tick advances for each IED visited, running or not, so it counts visits and not
        // passes.
        ++tick_;
        if (ied.GetStatus() != IedRun)
            return;
        QueryEmpty(ied, tick_);
        QueryEmptyPdf(ied, tick_);
        QueryEmptyUds(ied, tick_);
    });
}

ThrBase::~ThrBase()
{
    stop(*this);
}

void ThrBase::run()
{
    constexpr unsigned long PeriodMs = 2000;
    for (; !isInterruptionRequested(); msleep(PeriodMs))
        runPass();
}

void ThrBase::runPass()
{
    constexpr int LooksBeforeRetry = 2;
    // The old counts are moved out and only IEDs that are still failing are written back. One that
    // recovers or is deactivated in between starts again from zero.
    auto before = std::exchange(looks_, {});
    GlobIedList.forEach([&](vuIedRT& ied) {
        if (!ied.GetActive() || ied.GetStatus() != IedFail)
            return;
        // An unknown IED reads as 0. Three looks in a row are needed: the first stores 1, the
        // second stores 2, and the third finds 2 and sets the status to ready.
        if (before[&ied] < LooksBeforeRetry)
            looks_[&ied] = before[&ied] + 1;
        else
            ied.PutStatus(IedReady);
    });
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
    // Division drops the fraction, and the floor of 1 keeps short times from becoming 0: 2500 ms
    // gives 2 s, 400 ms gives 1 s.
    seconds = {std::max(ms.min / MsPerSecond, 1), std::max(ms.max / MsPerSecond, 1)};
    return seconds.max;
}

void GetMinMaxRead(PollIntervals& ms)
{
    constexpr int LongestMs = 20000;
    GlobIedList.forEach([&](vuIedRT& ied) {
        // The caller's values are the starting range and are only widened. An IED counts through
        // its first data set alone, and is passed over if it has none or if IsUnusedRep is false.
        if (const vuDataSetRT* first = ied.PdfDSList.Objects(0); first && first->IsUnusedRep())
            ms = {std::min(ms.min, first->GetPoolTm()), std::max(ms.max, first->GetPoolTm())};
    });
    // The limits come after the scan: a range of 3000 to 5000 that meets a time of 500 ends as
    // 1000 to 5000.
    ms = {std::max(ms.min, MsPerSecond), std::min(ms.max, LongestMs)};
}

int SetIedActive(vuIedRT& ied, bool active)
{
    ied.PutActive(active);
    // Deactivation stops only an IED that is ready or starting; one in another state, such as
    // running or failed, keeps its status. The result is -1 in every case.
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
        if (WakeEvent& event = EvConcUnconf(); event.flags.MaxIndex() > 0)
            signalEvent(event.condition, event.lock, event.flags, 0);
        HostQueues::shared()->StopThrKivQueue();
        std::puts("DU_Ziziri61850 is finished");
    }
    StartedConclude = false;
}
