/*
 * Builds the requests that undo a capture and sends nothing itself: the caller queues them in the
 * order given.
 */
#include "ied/procedure/Release.h"

#include "mms/UMMSonC.h"

std::vector<MmsPduPtr> releaseRequests(const vuRepCtrlRT& block)
{
    std::vector<MmsPduPtr> requests;
    const auto name = ObjectRef::parse(block.GetFullRTName());
    if (!name)
        return requests;
    const auto write = [&](const char* attribute, DataPtr value) {
        return pduWriteDomainSpec(name->domain, name->item + attribute, std::move(value));
    };
    const bool changed = !block.SavedDatSet.empty() && block.SavedDatSet != block.DatSet;
    const bool namesVanishingSet = !block.IsBuf() && startsWith(block.DatSet, "@");

    // Disabling goes first, as an enabled block does not accept a new data set.
    requests.push_back(write("$RptEna", booleanData(false)));
    // The null keeps the place, because releaseNextStep uses the index as the step number: a
    // buffered block gives two entries, an unbuffered one three.
    requests.push_back(changed || namesVanishingSet ? write("$DatSet", visibleStringData(block.SavedDatSet)) : nullptr);
    if (!block.IsBuf())
        requests.push_back(write("$Resv", booleanData(false)));
    return requests;
}

MmsPduPtr releaseRequest(const vuIedRT& ied, const vuDataSetRT& set)
{
    if (!set.Active || set.Scope != NameScope::Association)
        return nullptr;
    return pduGetDeleteNamedVariableListN(set.Scope, set.Name, ied.IedName());
}
