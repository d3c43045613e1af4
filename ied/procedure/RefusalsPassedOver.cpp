// The refusals that cost only what was asked: the procedure goes on without it, on the same connection.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "mms/NameLists.h"

namespace {

bool isAt(const vuIedRT& ied, std::string_view row)
{
    return ied.Procedure.Stady == ied.Procedure.GetStageNumByName(row);
}

/// A definition larger than the device grants is not sent again, and its set is polled.
bool passOverLargeDefinition(vuIedRT& ied)
{
    if (!isAt(ied, "DefineDynDS") || !ied.giveUpLargeDefinition("The device refused", true))
        return false;
    StandRud(ied);
    return true;
}

/// Polled, and given no block, as a predefined set that the device does not list.
void pollAsLacking(vuIedRT& ied, vuDataSetRT& set)
{
    set.PredefinedRecord->unusedRep = true;
    set.OnDevice = false;
    set.Content.Clear();
    RTContFromCfg(ied, set);
    ied.Add2OnlyReadList(set.NameOnDevice(ied), set);
}

/// A predefined set whose member list cannot be had costs only its own reports.
bool passOverMemberList(vuIedRT& ied)
{
    if (!isAt(ied, "QueryContextPdfDS"))
        return false;
    vuDataSetRT& set = *ied.PdfDSList.Objects(ied.Procedure.Stage);
    pollAsLacking(ied, set);
    ied.logErrorToBoth("QueryContextPdfDS", "The device gave no member list of data set " + set.Name + " (" +
                                                ied.LastRefusal + "), so the set is polled. Check its LDname");
    StandRud(ied);
    return true;
}

} // namespace

bool passOverRefusal(vuIedRT& ied)
{
    if (!ied.IsInBigConnect())
        return false;
    // A reject says that the request itself was amiss, which the next one may be too.
    return passOverLargeDefinition(ied) || (!ied.LastRefusalRejected && passOverMemberList(ied));
}

bool procedureAnswerUnfit(vuIedRT& ied)
{
    return !ied.IsInBigConnect() || !passOverMemberList(ied);
}
