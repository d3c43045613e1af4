// The IED's lists of data sets while it runs.

#include "core/UMyFOper.h"
#include "ied/UIedClass.h"

// The vector copies only the pointers, those of PdfDSList first, and the two lists keep the sets.
// A set that joins or leaves a list later does not change a vector already given out.
std::vector<vuDataSetRT*> vuIedRT::AllDataSets() const
{
    std::vector<vuDataSetRT*> sets(PdfDSList.begin(), PdfDSList.end());
    sets.insert(sets.end(), UserDSList.begin(), UserDSList.end());
    return sets;
}

// A set of UserDSList hides one of the same name in PdfDSList, which is asked only when the first
// search finds nothing.
vuDataSetRT* vuIedRT::FindDSRT(std::string_view name) const
{
    vuDataSetRT* userSet = UserDSList.ObjectOf(name);
    return userSet ? userSet : PdfDSList.ObjectOf(name);
}

void vuIedRT::ResetActive4AllDS()
{
    for (vuDataSetRT* set : AllDataSets())
        set->Active = false;
}

void vuIedRT::ResetUserDataset()
{
    // The sets of PdfDSList keep both flags.
    for (vuDataSetRT* set : UserDSList)
        set->OnDevice = set->MembersAsConfigured = false;
}

void vuIedRT::CleardsRTContent()
{
    for (vuDataSetRT* set : AllDataSets()) {
        // Positions is read by member index, as in FollowDeviceOrder, so it has to go together
        // with the members that it belongs to.
        set->Content.Clear();
        set->Positions.clear();
    }
}

int vuIedRT::FillMaskLD4DS()
{
    // The mask needs room for every configured logical device before a bit is set. If that fails,
    // no set is looked at and the HasVmdDataSet and HasDomainOrAaDataSet flags stay as they were.
    if (MaskLD4DS.REALLOCBUF(Config.CfgLDList.Count()) < 0)
        return 0;
    return FillMaskLD4DSByList(PdfDSList) + FillMaskLD4DSByList(UserDSList);
}

// Counts only the domain sets for which SetBit gave 0. Sets of the other two scopes raise a flag
// and add nothing to the result.
int vuIedRT::FillMaskLD4DSByList(const OwningList<vuDataSetRT>& sets)
{
    int marked = 0;
    for (const vuDataSetRT* set : sets) {
        if (set->Scope == NameScope::Vmd) {
            HasVmdDataSet = true;
        } else if (set->Scope == NameScope::Association) {
            HasDomainOrAaDataSet = true;
        } else if (set->Scope == NameScope::Domain) {
            // The IED name is handed over only for a name that is not full already.
            const std::string device = GetPureLD(set->Name, IsFullName(set->Name) ? "" : IedName());
            if (!device.empty() && MaskLD4DS.SetBit(Config.CfgLDList.IndexOf(device)) == 0) {
                HasDomainOrAaDataSet = true;
                ++marked;
            }
        }
    }
    return marked;
}

int vuIedRT::Add2OnlyReadList(const std::string& name, vuDataSetRT& set)
{
    // The lock covers both the search and the adding, or two threads could each find the set
    // missing and add it twice.
    const QOptex::Guard guard(StatusLock);
    // Its name is given with or without the IED name, and yet a set is polled once.
    const int known = GetIdxObj(OnlyReadList.Keys(), &set);
    // A set that is known keeps the name under which it was first added, and the index of that
    // entry is returned.
    return known >= 0 ? known : OnlyReadList.AddObject(name, &set);
}

void vuIedRT::FillList2ReadOnly(const OwningList<vuDataSetRT>& sets)
{
    for (vuDataSetRT* set : sets) {
        // Active has to be settled before this call, since it decides which sets are added here.
        if (!set->Active)
            Add2OnlyReadList(DeviceName(set->Name), *set);
    }
}
