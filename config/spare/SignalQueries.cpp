// Questions about signals, their masks and their enumerations that a running line does not ask.
#include "config/IedRecord.h"

#include <algorithm>

namespace {

/// "1;2;3" gives "(1);(2);": only items that a ";" ends are shown.
std::string parenthesised(const std::string& items)
{
    std::string text;
    for (size_t start = 0, end; (end = items.find(';', start)) != items.npos; start = end + 1)
        text += "(" + items.substr(start, end - start) + ");";
    return text;
}

} // namespace

std::string vuTabSignal::GetShortProtName() const
{
    const size_t slash = ProtName.find('/');
    return slash == ProtName.npos ? std::string() : ProtName.substr(slash + 1);
}

int vuTabSignal::FindAddAlarmByOnValue(int value) const
{
    for (int i = 0; i < CfgAddAlarmList.Count(); ++i) {
        if (CfgAddAlarmList.Objects(i)->OnValue == value)
            return i;
    }
    return -1;
}

bool vuTabSignal::IsNoName() const
{
    return Use && UserDataSetMask == 0 && DataSetMask == 0 && sDataSetMask.empty() && sUserDataSetMask.empty();
}

bool vuTabSignal::GetMasks(int, TwoMask& masks) const
{
    if (UserDataSetMask != 0)
        masks.InUserDataSet = true;
    if (!sDataSetMask.empty() && sDataSetMask.front() != ';') {
        masks.InDataSet = true;
        masks.DataSetMask = sDataSetMask;
    }
    return !masks.InUserDataSet && !masks.InDataSet;
}

std::string vuTabSignal::GetFieldByName(std::string_view name) const
{
    const std::pair<std::string_view, std::string> fields[] = {
        {"Use", Use ? "true" : "false"},
        {"ProtName", ProtName},
        {"ObDesc", ObDesc},
        {"sUserDataSetMask", sUserDataSetMask},
        {"Type", ProtInfo},
        {"FC", sFC},
        {"sDataSetMask", parenthesised(sDataSetMask)},
    };
    for (const auto& [field, text] : fields) {
        if (field == name)
            return text;
    }
    return {};
}

vuTabNameEnum* vuTabIed::GetEnumObjByIdEnum(int id) const
{
    for (vuTabNameEnum* enumeration : CfgNameEnumList) {
        if (enumeration->IdEnum == id)
            return enumeration;
    }
    return nullptr;
}

void vuTabIed::SetEnumsToSignals()
{
    for (vuTabSignal* signal : CfgSignalList) {
        if (signal->ProtInfo == "Enum" && signal->IdEnum >= 0)
            signal->Enum = GetEnumObjByIdEnum(signal->IdEnum);
    }
}

int vuTabIed::FindObinDUMPbyUmask(int from, std::string_view mask) const
{
    for (int i = std::max(from, 0); i < CfgSignalList.Count(); ++i) {
        if (CfgSignalList.Objects(i)->sUserDataSetMask.find(mask) != std::string::npos)
            return i;
    }
    return -1;
}

int GetRefCountByUserMask(const vuTabIed& ied, int index, const std::string& mask)
{
    if (index >= ied.CfgSignalList.Count())
        return 0;
    const std::string name = TrimStr(mask);
    const int first = ied.FindObinDUMPbyUmask(0, name);
    const bool before = first >= 0 && first < index;
    const bool after = ied.FindObinDUMPbyUmask(index + 1, name) >= 0;
    return before + after;
}
