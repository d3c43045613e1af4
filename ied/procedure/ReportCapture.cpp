// The capture rows: for each data set (stage), block after block (step) is tried until one is captured.

#include "ied/procedure/BlockTuning.h"
#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"

namespace {

vuDataSetRT* dataSetOfStage(vuIedRT& ied, RptCapture kind)
{
    const bool userSets = kind == RptCapture::RptCapUserBuf || kind == RptCapture::RptCapUserUnBuf;
    return (userSets ? ied.UserDSList : ied.PdfDSList).Objects(ied.Procedure.Stage);
}

bool wantsBlock(const vuIedRT& ied, const vuDataSetRT& set, RptCapture kind)
{
    if (set.Active || set.IsUnusedRep() || ied.NotUseRep)
        return false;
    if ((kind == RptCapture::RptCapOld || kind == RptCapture::RptCapUserBuf) && !set.Buffered)
        return false;
    // The values of a set with other members than ours would land on the wrong tags.
    return set.IsPredefined() || set.MembersAsConfigured;
}

/// The candidate of step i; null past the last.
vuRepCtrlRT* candidate(const vuIedRT& ied, const vuDataSetRT& set, RptCapture kind, int i)
{
    switch (kind) {
    case RptCapture::RptCapOld:
        return i == 0 ? ied.BRepList.ObjectOf(set.LastRepName) : nullptr;
    case RptCapture::RptCapPdf:
        return set.RepInstList.Objects(i);
    case RptCapture::RptCapPdfFree:
        return ied.FreeARepList.Objects(i);
    case RptCapture::RptCapUserBuf:
        return ied.FreeBRepList.Objects(i);
    case RptCapture::RptCapUserUnBuf:
        return ied.FreeURepList.Objects(i);
    case RptCapture::None:
        break;
    }
    return nullptr;
}

/// The candidates end the steps, so the count of the row only has to let the cursor pass.
void moveToStep(StageSequence& cursor, int step)
{
    cursor.Row().StepCount = step + 1;
    cursor.ToStepNum(step);
}

/// The block of the current step. On entering a step that is the first from there on which is not known to be in
/// use; null when none is left.
vuRepCtrlRT* CheckSourceRep(vuIedRT& ied, const vuDataSetRT& set)
{
    StageSequence& cursor = ied.Procedure;
    StageStepAction& row = cursor.Row();
    if (!cursor.StepFirst)
        return row.ChosenRep;

    // A block that is configured for the set is looked at even if the description reserves it.
    const bool skipsReserved = row.CaptureKind != RptCapture::RptCapPdf;
    for (int step = cursor.Step; (row.ChosenRep = candidate(ied, set, row.CaptureKind, step)); ++step) {
        if (row.ChosenRep->RptEna || (skipsReserved && row.ChosenRep->Reserved))
            continue;
        moveToStep(cursor, step);
        row.SubStepCount = row.ChosenRep->IsBuf() ? BufferedSubStepCount : UnbufferedSubStepCount;
        cursor.StageFirst = cursor.StepFirst = false;
        break;
    }
    return row.ChosenRep;
}

/// Tries block after block; BlockUnusable when there is none left for the set.
Capture captureFor(vuIedRT& ied, vuDataSetRT& set)
{
    while (vuRepCtrlRT* block = CheckSourceRep(ied, set)) {
        const Capture result =
            block->IsBuf() ? TuningAndCaptureBRep(*block, ied, set) : TuningAndCaptureURep(*block, ied, set);
        if (result != Capture::BlockUnusable)
            return result;
        moveToStep(ied.Procedure, ied.Procedure.Step + 1);
    }
    return Capture::BlockUnusable;
}

void logEntry(vuIedRT& ied)
{
    const StageStepAction& row = ied.Procedure.Row();
    if (ied.Procedure.StadyFirst)
        ied.Put2Log(std::string("Fun : ") + row.Name);
    if (row.CaptureKind == RptCapture::RptCapUserBuf)
        ied.Put2Log("TryCapReport 4");
    else if (row.CaptureKind == RptCapture::RptCapUserUnBuf)
        ied.Put2Log("TryCapReport 5");
}

} // namespace

void TryCaptRep(vuIedRT& ied)
{
    StageSequence& cursor = ied.Procedure;
    const RptCapture kind = cursor.Row().CaptureKind;
    logEntry(ied);
    do {
        vuDataSetRT* set = dataSetOfStage(ied, kind);
        const bool wanted = set && wantsBlock(ied, *set, kind);
        // Free blocks go to predefined sets only up to the first that needs none.
        if (!wanted && kind == RptCapture::RptCapPdfFree)
            break;
        if (!wanted)
            continue;
        const Capture result = captureFor(ied, *set);
        if (result == Capture::RequestQueued)
            return;
        if (result == Capture::CannotGoOn)
            return BreakBigConnect(ied);
        set->Active = result == Capture::Captured;
    } while (cursor.ToStageNum(cursor.Stage + 1) == 0);
    leaveRow(ied);
}
