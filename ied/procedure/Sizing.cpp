// Which rows run on this connection, and with how many stages.

#include "ied/procedure/Procedure.h"
#include "mms/Binding.h"
#include "mms/NameLists.h"

#include <algorithm>

namespace {

constexpr int StepsPerCommand = 4;
constexpr int ScopesOfUserSets = 2; ///< Vmd, then association.

/// A row without stages is disabled.
void setStages(StageStepAction& row, int stages)
{
    row.Enabled = stages > 0;
    row.StageCount = stages;
    row.StepCount = 0;
}

void setStages(vuIedRT& ied, std::string_view name, int stages)
{
    setStages(rowNamed(ied, name), stages);
}

} // namespace

StageStepAction& rowNamed(vuIedRT& ied, std::string_view name)
{
    auto& rows = ied.Procedure.Rows;
    return *std::find_if(rows.begin(), rows.end(), [&](const StageStepAction& row) { return row.Name == name; });
}

void SetStageParam1(vuIedRT& ied)
{
    const vuTabIed& config = ied.Config;
    setStages(ied, "StandardGNL", 1);

    // One stage, which asks again while logical devices are left that its request had no room for.
    setStages(ied, ConfigRevisions::Row, config.CheckNamPlt && ied.Model.Count() > 0 ? 1 : 0);

    const bool readsModel = (ied.GetFirstLoad() || ied.Revisions.modelStale()) && !ied.PrevRead;
    const auto once = [&](int stages) { return readsModel ? stages : 0; };
    const int freeObjects = config.FreeOb ? config.FreeOb->CfgSigInPredDSList.Count() : 0;
    setStages(ied, "GetNameList4AllOb", once(ied.Model.Count()));
    setStages(ied, "PerformGetVariableAccessAttributes4PdfDS", once(ied.PdfDSList.Count()));
    setStages(ied, "PerformGetVariableAccessAttributes4UserDS", once(ied.UserDSList.Count()));
    setStages(ied, "PerformGetVariableAccessAttributes4FreeOb", once(freeObjects));
    setStages(ied, "PerformGetVariableAccessAttributes4Free", once(static_cast<int>(ied.FreeDAIdx.size())));

    // A stored model holds no values, so with one the control models are read on every connection; without one, on
    // every connection until the device has given them.
    StageStepAction& commands = rowNamed(ied, "PerformGetVariableAccessAttributes4Cmd");
    const bool anyUnread = std::any_of(ied.CmdList.begin(), ied.CmdList.end(),
                                       [&](const CmdDesc* command) { return isControlModelUnread(ied, command->DOI); });
    setStages(commands, readsModel || ied.PrevRead || anyUnread ? ied.CmdList.Count() : 0);
    commands.StepCount = StepsPerCommand;
}

void SetStageParam2(vuIedRT& ied)
{
    const bool offersDynDataSet = ied.Config.Services && ied.Config.Services->GetServiceByName("DynDataSet");
    const int setsToDefine = offersDynDataSet ? ied.UserDSList.Count() : 0;
    if (!offersDynDataSet) {
        for (vuDataSetRT* set : ied.UserDSList)
            RTContFromCfg(ied, *set);
    }

    StageStepAction& listing = rowNamed(ied, "CheckPdfDSInIed");
    setStages(listing, ied.MaskLD4DS.GetOneCount());
    listing.DeviceAsked = -1;
    setStages(ied, "CheckUDSInIed", setsToDefine > 0 ? ScopesOfUserSets : 0);
    setStages(ied, "QueryContextPdfDS", ied.PdfDSList.Count());
    setStages(ied, "CheckUDSInIed_2", ied.UserDSList.IsEmpty() ? 0 : ScopesOfUserSets);
    for (const char* name : {"DefineDynDS", "QueryContDynDS", "TryCaptUserBuf", "TryCaptUserUnBuf"})
        setStages(ied, name, setsToDefine);
}

void SetStageParam3(vuIedRT& ied)
{
    setStages(ied, "FreeRep", ied.ActRepList.Count());
    setStages(ied, "FreeUserDS", ied.UserDSList.Count());
}
