// From the records of the IED description to the runtime data sets.

#include "ied/UIedClass.h"

#include <algorithm>

namespace {

/// Gives each element of a member the IdxDump of its signal, or -1. Returns the first signal found.
const vuTabSignal* matchSignals(const vuTabIed& config, DataSetMember& member)
{
    const vuTabSignal* first = nullptr;
    for (vuSigDAElem* element : member.Elements) {
        const vuTabSignal* signal = config.CfgSignalList.ObjectOf(element->NameDAI);
        element->IdxDump = signal ? signal->IdxDump : -1;
        first = first ? first : signal;
    }
    return first;
}

/// Sets the member flags, and gives the number of members that have elements but no signal.
int flagMembers(const vuTabIed& config, vuDataSetRT& set)
{
    int missing = 0;
    for (int i = 0; i < set.GetdsContCount(); ++i) {
        DataSetMember& member = set.Member(i);
        if (member.Elements.IsEmpty())
            continue;
        const vuTabSignal* signal = matchSignals(config, member);
        if (!set.IsPredefined()) {
            set.UserRecord->CfgUDSSignalList.Objects(i)->IdSign = signal ? signal->IdSign : -1;
            // A user set has a flag for each element, of which only a member's last can be 0.
            set.MemberFlags.insert(set.MemberFlags.end(), member.Elements.Count() - 1, 1);
        }
        set.MemberFlags.push_back(signal ? 1 : 0);
        missing += signal ? 0 : 1;
    }
    return missing;
}

bool hasFlaggedMember(const vuDataSetRT& set)
{
    return std::count(set.MemberFlags.begin(), set.MemberFlags.end(), 1) > 0;
}

void addUserSet(vuIedRT& ied, vuTabCl_DS& record)
{
    if (record.CfgUDSSignalList.IsEmpty())
        return ied.Put2Log("Empty UserDataSet (dyn)=" + record.nameDS);
    auto set = std::make_unique<vuDataSetRT>(record, ied.UserDataSetSuffix);
    if (const int missing = flagMembers(ied.Config, *set))
        ied.Put2Log("Warning :DataSet " + record.nameDS + " не найденo объектoв в тегах " + Int2Str(missing));
    if (!hasFlaggedMember(*set))
        return;
    const std::string name = set->Name;
    ied.UserDSList.AddObject(name, std::move(set));
    ied.Put2Log(name);
    ied.Put2Log(record.GetInfo());
}

void addPredefinedSet(vuIedRT& ied, vuTabDataSet& record)
{
    ied.Put2Log("dsNamefromList=" + record.DataSetname);
    auto set = std::make_unique<vuDataSetRT>(record);
    if (const int missing = flagMembers(ied.Config, *set))
        ied.Put2Log("Warning:DataSet " + record.DataSetname + " не найденo объектов в тегах = " + Int2Str(missing));
    if (hasFlaggedMember(*set))
        ied.PdfDSList.AddObject(record.DataSetname, std::move(set));
}

void logLists(vuIedRT& ied)
{
    if (!ied.CmdList.IsEmpty())
        ied.Put2Log("     CmdList:");
    for (int i = 0; i < ied.CmdList.Count(); ++i)
        ied.Put2Log("        " + ied.CmdList.Strings(i));

    if (!ied.Config.CfgDataSetList.IsEmpty())
        ied.Put2Log("Predefined DataSet:");
    for (const vuDataSetRT* set : ied.PdfDSList)
        ied.Put2Log(set->Name + "  " + set->PredefinedRecord->Reportname);
}

} // namespace

void vuIedRT::FillDataSetRTList1()
{
    for (vuTabSignal* signal : Config.CfgSignalList) {
        signal->sDataSetMask.clear();
        signal->sUserDataSetMask.clear();
    }
    for (vuTabCl_DS* record : Config.CfgClDSList)
        addUserSet(*this, *record);
    for (vuTabDataSet* record : Config.CfgDataSetList)
        addPredefinedSet(*this, *record);
    FillFree();
    FillCmdList();
    logLists(*this);
    FillDS_ASRep();
}

void vuIedRT::FillFree()
{
    if (!Config.FreeOb)
        return;
    for (vuTabSigInDS* object : Config.FreeOb->CfgSigInPredDSList)
        matchSignals(Config, *object);
}

void vuIedRT::FillDS_ASRep()
{
    for (vuSelRepByIdIed* report : Config.CfgReportList) {
        const std::string& name = report->DataSetname;
        if (name.empty())
            continue;
        if (auto* set = Config.CfgDataSetList.ObjectOf(contains(name, "$") ? name : report->ReportPref + "$" + name))
            set->Reports.AddObject(report->GetBaseRepName(), report);
    }
}
