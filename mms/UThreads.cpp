#include "mms/UThreads.h"

#include "core/UwylTime_ETC.h"
#include "mms/Control.h"
#include "mms/FileServices.h"
#include "mms/HeldValues.h"

#include <cstdio>

namespace {

void detachBlocks(vuIedRT& ied, const OwningList<vuRepCtrlRT>& blocks, const char* logLine)
{
    if (!blocks.IsEmpty())
        ied.Put2Log(logLine);
    for (vuRepCtrlRT* block : blocks) {
        block->SegmentsAwaited = false;
        block->RptEna = block->Resv = false;
        if (!block->IsBuf() || (block->dsRT && block->dsRT->Deletable))
            block->DatSet.clear();
        block->dsRT = nullptr;
    }
}

void forgetConnection(vuIedRT& ied)
{
    ied.giveUpLargeDefinition("The connection ended while it awaited the answer to");
    ied.ConfReqArray.Clear();
    ied.forgetRepeatedErrors();
    ied.InitiateAwaited = false;
    ied.continueAfter.clear();
    ied.ListingNames.clear();
    ied.ListingGoneRound.clear();
    ied.DataSetsOnDevice.Clear();
    ied.ResetUserDataset();
    ied.ResetActive4AllDS();
    // Each connection's procedure decides anew which sets are polled: its blocks may report what an earlier polled.
    ied.OnlyReadList.Clear();
    resetOpenFileJob(ied);
    for (CmdDesc* command : ied.CmdList)
        command->EndWithConnection();
    // A poll that the connection has cut short leaves nothing for the next connection to deliver; the segments of a
    // report that it has cut short, what they have brought.
    ied.Held.dropPolls();
    deliverAllHeldValues(ied);

    detachBlocks(ied, ied.URepList, "   Free Unbuffered Reports");
    detachBlocks(ied, ied.BRepList, "   Free Buffered Reports");
    for (auto* list : {&ied.FreeBRepList, &ied.FreeURepList, &ied.FreeARepList, &ied.ActRepList})
        list->Clear();
}

void forgetUnfinishedModel(vuIedRT& ied)
{
    ied.Put2Log("Clear LDList and binded lists ");
    if (ied.GetFirstLoad() || ied.PrevRead || ied.Revisions.modelStale()) {
        ied.UnbindSignals();
        ied.Model.ClearLDContentLists();
        ied.CleardsRTContent();
    }
    if (ied.GetFirstLoad())
        ied.FullClearRepLists();
}

} // namespace

void dropQueuedRequests(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    ++ied.Connection;
    for (ElemReq4Cfg request; ied.RequestQueue.Get(request) >= 0;)
        failUnsent(request);
}

void OnFatalErr(vuIedRT& ied)
{
    ied.Put2Log("function: OnFatalErr");
    if (ied.GetStatus() == IedRun)
        std::puts("\nfunction: OnFatalErr");
    ied.Setdtm(UTCtimeWyl().AsDouble());
    {
        const QOptex::Guard guard(ied.StatusLock);
        dropQueuedRequests(ied);
        forgetConnection(ied);
        forgetUnfinishedModel(ied);
    }
    ied.Put2Log("Try  close sock (Perhaps excess)");
    ied.Put2Log("Info from ProtocolStack: " + ied.protOSI.getLastError());
    ied.protOSI.ResetStack();
    ied.Prt2KivLog("OnFatalErr", "After protOSI.ResetStack()");
    ied.LastTeardown = std::time(nullptr);
    ied.PutStatus(IedReady);
    ied.Put2Log("Put status IedReady&& End function OnFatalError");
    ied.PutCloseStady(false);
}
