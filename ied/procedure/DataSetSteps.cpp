// The rows that find out which data sets the device holds, and define those of our own that it lacks.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "mms/RequestSize.h"
#include "mms/UMMSonC.h"

namespace {

void askForDataSetNames(vuIedRT& ied, NameScope scope, const std::string& domain = {})
{
    BaseQueryInBigCon(ied, pduGetNameListReq({BasicObjectClass_namedVariableList, scope, domain, ied.continueAfter}));
}

bool deviceHolds(const vuIedRT& ied, const vuDataSetRT& set)
{
    return ied.GetIndFromAlreadyExistDS(set.NameOnDevice(ied)) >= 0;
}

/// Notes whether the device holds the set. One that it lacks is logged and polled.
bool confirmOnDevice(vuIedRT& ied, vuDataSetRT& set, const std::string& step)
{
    ied.Procedure.StadyFirst = false;
    set.OnDevice = deviceHolds(ied, set);
    if (!set.OnDevice) {
        ied.Put2Log(step + ": Error: Predefined DataSet" + set.NameOnDevice(ied) + " not finded in real IED");
        ied.Add2OnlyReadList(set.NameOnDevice(ied), set);
    }
    return set.OnDevice;
}

/// Null when the set's name or scope is of no use.
MmsPduPtr userSetMembersRequest(const vuIedRT& ied, const vuDataSetRT& set)
{
    if (set.Scope == NameScope::Vmd || set.Scope == NameScope::Association)
        return pduGetNamedVariableListAttributes(set.Scope, set.Name, "");
    const auto name = ObjectRef::parse(set.NameOnDevice(ied));
    if (set.Scope != NameScope::Domain || !name || TrimStr(name->item).empty())
        return nullptr;
    return pduGetNamedVariableListAttributes(set.Scope, name->domain, name->item);
}

/// With prevRead but without a stored model the line has said so once already.
void logNotDefined(vuIedRT& ied, const std::string& member)
{
    if (!ied.PrevRead || ied.Config.ShortModel)
        ied.logLacking(member);
}

void askOrPassOver(vuIedRT& ied, MmsPduPtr request)
{
    if (request)
        BaseQueryInBigCon(ied, std::move(request));
    else
        passOver(ied);
}

} // namespace

void CheckPdfDSInIed(vuIedRT& ied)
{
    int& device = ied.Procedure.Row().DeviceAsked;
    if (ied.continueAfter.empty())
        device = ied.MaskLD4DS.GetOneAfter(device);
    const std::string domain = device < 0 ? "" : ied.DeviceName(ied.Config.CfgLDList.Strings(device));
    // The stage of a logical device that the device lacks passes without a request, which it would refuse.
    if (device < 0 || ied.Model.LacksDomain(domain))
        return passOver(ied);
    if (std::exchange(ied.Procedure.StadyFirst, false))
        ied.Put2Log("Function  CheckPdfDSInIed");
    askForDataSetNames(ied, NameScope::Domain, domain);
}

void CheckUDSInIed(vuIedRT& ied)
{
    if (ied.Procedure.Stage == 0 && ied.HasVmdDataSet)
        askForDataSetNames(ied, NameScope::Vmd);
    else if (ied.Procedure.Stage == 1 && ied.HasDomainOrAaDataSet)
        askForDataSetNames(ied, NameScope::Association);
    else
        passOver(ied);
}

void DataSetNamesRud(vuIedRT& ied)
{
    if (ied.continueAfter.empty())
        StandRud(ied);
    else
        RunStage(ied);
}

void QueryContextPdfDS(vuIedRT& ied)
{
    vuDataSetRT& set = *ied.PdfDSList.Objects(ied.Procedure.Stage);
    if (!confirmOnDevice(ied, set, "QueryContextPdfDS"))
        return passOver(ied);
    const vuTabDataSet& record = *set.PredefinedRecord;
    const auto name = ObjectRef::parse(record.DataSetname);
    const std::string item = name ? name->item : record.LNname + "$" + record.DataSetname;
    BaseQueryInBigCon(ied, pduGetNamedVariableListAttributes(NameScope::Domain, ied.DeviceName(record.LDname), item));
}

void DefineDynDS(vuIedRT& ied)
{
    vuDataSetRT& set = *ied.UserDSList.Objects(ied.Procedure.Stage);
    if (deviceHolds(ied, set) || set.TooLargeToDefine)
        return passOver(ied);
    // The device would refuse the whole set for one member that it lacks.
    const StringList members = set.MembersHeld(ied);
    for (int i = 0; i < set.GetdsContCount(); ++i) {
        if (members.IndexOf(set.GetFObName(i)) < 0)
            logNotDefined(ied, set.GetFObName(i));
    }
    if (members.IsEmpty())
        return passOver(ied);
    const auto domainOf = [&](std::string_view device) { return ied.DeviceName(device); };
    MmsPduPtr definition = pduGetDefineNamedVariableListN(set.Scope, set.Name, members, domainOf);
    if (!definition)
        return passOver(ied);
    const size_t bytes = sizeOnTheWire(*definition);
    if (BaseQueryInBigCon(ied, std::move(definition)) >= 0)
        ied.awaitDefinition(set, bytes);
}

void DefineDynDSRud(vuIedRT& ied)
{
    ied.definitionTaken();
    // The listing that follows leaves out the domains.
    const vuDataSetRT& set = *ied.UserDSList.Objects(ied.Procedure.Stage);
    if (set.Scope == NameScope::Domain)
        ied.DataSetsOnDevice.AddString(set.NameOnDevice(ied));
    StandRud(ied);
}

void QueryContDynDS(vuIedRT& ied)
{
    vuDataSetRT& set = *ied.UserDSList.Objects(ied.Procedure.Stage);
    askOrPassOver(ied, confirmOnDevice(ied, set, "QueryContDynDS") ? userSetMembersRequest(ied, set) : nullptr);
}

void CompareContUserDS(vuIedRT& ied)
{
    ied.Put2Log("Fun : CompareContUDS");
    if (ied.UserDSList.IsEmpty())
        ied.Put2Log("Fun : CompareContUDS DataSetList is Empty");
    for (const vuDataSetRT* set : ied.UserDSList) {
        if (!set->OnDevice || set->MembersAsConfigured)
            continue;
        // An edit of the description, or another client's set of that name.
        ied.logErrorToBoth("CompareContUserDS",
                           "DataSet " + set->NameOnDevice(ied) +
                               " has other members in the device than configured: it is polled, not reported. To have "
                               "it reported, rename it in the description or delete it on the device");
    }
    passOver(ied);
}
