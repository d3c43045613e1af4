// The rows that learn the device's names, and the one that binds the host's signals to what was learned.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "mms/Binding.h"
#include "mms/UMMSonC.h"

namespace {

/// Keeps what the device listed, so that it is not asked for the type of what it lacks.
void keepListedNames(vuIedRT& ied)
{
    auto& listed = ied.ListedNames.emplace();
    for (int device = 0; device < ied.Model.Count(); ++device) {
        const std::string prefix = ied.Model.Strings(device) + "/";
        const ItemList* items = ied.Model.Objects(device);
        for (int i = 0; items && i < items->Count(); ++i)
            listed.insert(prefix + items->Strings(i));
    }
}

/// Puts the names to use and drops them: the rows that follow list only the variables needed, with their types.
/// A tag that the names cannot place costs only itself.
void checkNames(vuIedRT& ied)
{
    // The blocks of a model that is read anew stay, since they know where the device's buffers were left.
    if (const int instances = ied.GetFirstLoad() ? ied.FillRepList2() : 0; instances > 0)
        ied.Put2Log(Int2Str(instances) + " Report instance are exist");
    ied.CheckDump();
    keepListedNames(ied);
    ied.Model.ClearLDContentLists();
}

/// The stored model stands for the names that the device would list: each member of a data set that it lacks is told,
/// then each other tag that gets no values.
void tellWhatTheStoredModelLacks(vuIedRT& ied)
{
    for (const vuDataSetRT* set : ied.AllDataSets()) {
        for (int i = 0; i < set->GetdsContCount(); ++i) {
            const TwoInt position = ied.Model.Locate(ied.DeviceName(set->GetFObName(i)));
            if (position.first >= 0 && position.second < 0)
                ied.logLacking(set->GetFObName(i));
        }
    }
    ied.CheckDump();
}

} // namespace

void GNLStand(vuIedRT& ied)
{
    StageSequence& cursor = ied.Procedure;
    cursor.Stady = cursor.Stage = 0;
    cursor.Step = cursor.SubStep = -1;
    BaseQueryInBigCon(ied, pduGetNameListReqVMD(BasicObjectClass_domain));
}

void GNLStandRud(vuIedRT& ied)
{
    if (ied.PrevRead) {
        // The blocks outlive the connection, since they know where the device's buffers were left.
        if (ied.GetFirstLoad())
            ied.FillRepList_PrevRead();
        if (ied.GetFirstLoad() && !ied.Config.ShortModel)
            ied.logError("GNLStandRud", "prevRead is set, but the description holds no shortIED, so the line knows no "
                                        "variable of the device and its tags get no values");
        FillObjs4Tag(ied);
        if (ied.GetFirstLoad() && ied.Config.ShortModel)
            tellWhatTheStoredModelLacks(ied);
    }
    passOver(ied);
}

void GetNameListFullOb(vuIedRT& ied)
{
    StageSequence& cursor = ied.Procedure;
    if (std::exchange(cursor.StadyFirst, false))
        ied.Put2Log("Function   GetNameListFullOb Stady =" + Int2Str(cursor.Row().Index));
    const std::string& domain = ied.Model.Strings(cursor.Stage);
    // The device would refuse it; its tags are told so.
    if (ied.Model.LacksDomain(domain))
        return GetNameListFullObRud(ied);
    BaseQueryInBigCon(ied, pduGetNameListReqDomain(domain, ied.continueAfter));
}

void GetNameListFullObRud(vuIedRT& ied)
{
    if (!ied.continueAfter.empty())
        return RunStage(ied);
    const int row = ied.Procedure.Stady;
    const int next = ied.Procedure.ToNextConnectStady();
    if (next < 0)
        return BreakBigConnect(ied);
    if (next != row)
        checkNames(ied);
    RunStage(ied);
}

void BindAllSignals(vuIedRT& ied)
{
    if (ied.Procedure.StadyFirst)
        ied.Put2Log("Function  BindAllSignals");
    // The rows before have read the model.
    ied.Revisions.setModelStale(false);
    if (const int unbound = BindSignalAsTwoInt4AllDs(ied)) {
        ied.Put2Log(" Warning: BindSignalsAsTwoInt4AllDS Not finded " + Int2Str(unbound) + "  objects");
        ied.Put2Log("ERROR : Where are exist discrepancy between config Ied=" + ied.IedName());
        ied.Put2Log("ERROR : fun=BindSignalsAsTwoInt4AllDS Ied=" + ied.IedName());
    }
    if (BindSignalfromCmdList(ied) > 0)
        ied.Put2Log("WARNING : Where are exist problem with CMD , see LogIed =" + ied.IedName());

    ied.ResetActive4AllDS();
    ied.FillFreeRepLists();
    ied.FillRepInstList();
    ied.FillMaskLD4DS();
    SetStageParam2(ied);
    passOver(ied);
}
