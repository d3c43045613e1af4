// The row that compares the configuration revisions of the device with the description's. It is switched off.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "ied/spare/Nameplates.h"
#include "mms/UMMSonC.h"

namespace {

// The cursor's Step is compared with these values, so their order is the order of the requests:
// with the row's two steps, step 0 asks for the type and step 1 reads the value.
enum NameplateStep { AskType, Read };

constexpr const char* Missing = "  not finded -- disconnect";

} // namespace

void fCheckAllNamPlt(vuIedRT& ied)
{
    StageSequence& cursor = ied.Procedure;
    if (cursor.StadyFirst) {
        ied.UnbindSignals();
        ied.Model.ClearLDContentLists();
        if (!cursor.Row().Enabled || ied.Config.CfgNamPltList.IsEmpty())
            return leaveRow(ied);
        ied.Put2Log("Function fCheckAllNamPl");
        cursor.StadyFirst = false;
        cursor.Stage = cursor.Step = 0;
    }
    const vuTabNamPlt* record = ied.Config.CfgNamPltList.Objects(cursor.Stage);
    // Stage indexes the records, so both steps of a stage ask about the same one.
    if (!record || cursor.Stage >= cursor.Row().StageCount)
        return breakOff(ied, "Error on CheckNamPlt");
    const ObjectRef name = nameplateOf(ied, *record);
    BaseQueryInBigCon(ied, cursor.Step == AskType ? pduGetVarAccessAttribDomainSpec(name.domain, name.item)
                                                  : pduGetReadDomainSpec(name.domain, name.item));
}

void fCheckAllNamPltRud(vuIedRT& ied)
{
    // The cursor moves only at the end, so Step still tells which request was answered. A type
    // answer passes unchecked; after a read, an empty complaint lets the procedure go on.
    if (ied.Procedure.Step == Read) {
        const vuTabNamPlt* record = ied.Config.CfgNamPltList.Objects(ied.Procedure.Stage);
        const std::string complaint = record ? nameplateComplaint(ied, *record, Missing) : Missing;
        if (!complaint.empty())
            return breakOff(ied, complaint);
    }
    ied.Procedure.ToNextConnectStady();
    Q_EMIT ied.CallRunStage();
}
