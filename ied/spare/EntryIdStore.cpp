#include "ied/spare/EntryIdStore.h"

#include <algorithm>

namespace {

constexpr int EmptyStore = -1;
constexpr int NoBufferedBlocks = -2;

} // namespace

int SetInfo2ListEId(vuIedRT& ied, const std::string& blockName, std::string_view value)
{
    auto id = std::make_unique<EntryId>();
    if (value.size() != id->size())
        return -1;
    std::copy(value.begin(), value.end(), id->begin());
    const int known = ied.ListEId.IndexOf(blockName);
    return ied.ListEId.AddObjToString(std::move(id), known >= 0 ? known : ied.ListEId.AddString(blockName));
}

int InspectBRep(vuIedRT& ied, int& applied)
{
    if (ied.ListEId.IsEmpty())
        return EmptyStore;
    if (ied.BRepList.IsEmpty())
        return NoBufferedBlocks;
    int unmatched = 0;
    for (int i = 0; i < ied.ListEId.Count(); ++i) {
        vuRepCtrlRT* block = ied.BRepList.ObjectOf(ied.ListEId.Strings(i));
        if (block)
            block->LastEntryID = *ied.ListEId.Objects(i);
        ++(block ? applied : unmatched);
    }
    return unmatched;
}

void fInspectBRepN(vuIedRT& ied)
{
    int applied = 0;
    const int result = InspectBRep(ied, applied);
    if (result == EmptyStore)
        ied.Put2Log("Fun InspectBRep, Ied: " + ied.IedName() + " ListEId is empty  or not exist");
    else if (result == NoBufferedBlocks)
        ied.Put2Log("Fun InspectBRep, Ied: " + ied.IedName() + " BRepList is empty  or not exist");
    else
        ied.Put2Log("Ied: " + ied.IedName() + " Function InspectBRep : try set to " + Int2Str(applied) + " BRep");
    ied.Procedure.ToNextConnectStady();
}
