#include "ied/spare/Nameplates.h"

ObjectRef nameplateOf(const vuIedRT& ied, const vuTabNamPlt& record)
{
    return {ied.PrefixedName(record.LDname), record.LNname + "$DC$NamPlt"};
}

std::string nameplateComplaint(const vuIedRT& ied, const vuTabNamPlt& record, const char* missing)
{
    const ObjectRef name = nameplateOf(ied, record);
    const TwoInt position = ied.Model.Locate(name.domain, name.item);
    if (!isComplete(position))
        return name.domain + name.item + missing;
    const ItemList& items = *ied.Model.Objects(position.first);
    const MyBufValueC* revision = items.Objects(items.FindComponent(position.second, "configRev"));
    if (revision && revision->Tostring() != record.configRev)
        return "Error: " + name.text() + " -- trouble with configRev";
    return {};
}

int CheckNamPltData(vuIedRT& ied)
{
    for (const vuTabNamPlt* record : ied.Config.CfgNamPltList) {
        if (const auto complaint = nameplateComplaint(ied, *record, "  not found -- disconnect"); !complaint.empty()) {
            ied.Put2Log(complaint);
            return -1;
        }
    }
    return 0;
}
