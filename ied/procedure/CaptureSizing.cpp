#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"

namespace {

/// A stage for each data set, a step for each block. The row keeps its counts when it is disabled.
void sizeRow(vuIedRT& ied, std::string_view name, bool enabled, int sets, int blocks, const std::string& label)
{
    StageStepAction& row = rowNamed(ied, name);
    row.Enabled = enabled;
    if (sets > 0) {
        row.StageCount = sets;
        row.StepCount = blocks;
    }
    ied.Put2Log(label + Bool2Str(row.Enabled) + " StepItemCount=" + Int2Str(row.StepCount));
}

} // namespace

void PrepareCaptReport(vuIedRT& ied)
{
    const int freeBuffered = ied.FreeBRepList.Count();
    const int freeUnbuffered = ied.FreeURepList.Count();
    ied.Put2Log("PrepareCaptReport:");
    if (freeBuffered > 0)
        ied.Put2Log("pIed->FreeBRepList->Count()=" + Int2Str(freeBuffered));
    if (freeUnbuffered > 0)
        ied.Put2Log("pIed->FreeURepList->Count()=" + Int2Str(freeUnbuffered));

    const int predefined = ied.PdfDSList.Count();
    const int withFreeBlock = ied.FreeARepList.IsEmpty() ? 0 : predefined;
    sizeRow(ied, "TryCaptOldRep", false, predefined, 1, "TryCaptOldRep  InUse = ");
    sizeRow(ied, "TryCaptRep", predefined > 0, predefined, 1, "TryCaptRep  InUse  =");
    sizeRow(ied, "TryCaptPdfFree", withFreeBlock > 0, withFreeBlock, ied.BRepList.Count(), "TryCaptPdfFree = InUse  ");

    // These two rows are enabled by now if the device lets us define data sets.
    const auto sizeUserRow = [&](const std::string& name, int blocks) {
        const int sets = blocks > 0 ? ied.UserDSList.Count() : 0;
        sizeRow(ied, name, sets > 0 && rowNamed(ied, name).Enabled, sets, blocks, name + "  InUse  ");
    };
    sizeUserRow("TryCaptUserBuf", freeBuffered);
    sizeUserRow("TryCaptUserUnBuf", freeUnbuffered);
    passOver(ied);
}
