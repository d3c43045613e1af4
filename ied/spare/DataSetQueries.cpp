#include "ied/spare/DataSetQueries.h"

#include <algorithm>

int IsExistUnBufDS(const vuIedRT& ied)
{
    const auto sets = ied.AllDataSets();
    return static_cast<int>(
        std::count_if(sets.begin(), sets.end(), [](const vuDataSetRT* set) { return !set->Buffered; }));
}

std::string GetDSName(const vuIedRT& ied, const std::string& base)
{
    const std::string prefix = base + "_";
    for (int i = 0; i < ied.DataSetsOnDevice.Count(); ++i) {
        if (const std::string& name = ied.DataSetsOnDevice.Strings(i); startsWith(name, prefix))
            return prefix + std::to_string(int64_t{Str2Int(name.substr(prefix.size()))} + 1);
    }
    return prefix + "1";
}

bool CheckDynServices(const vuIedRT& ied, const myBaseEnum* setting, bool wanted)
{
    constexpr int DefineNamedVariableListBit = 11;
    return wanted && setting && isDyn(*setting) && !ied.UserDSList.IsEmpty() &&
           ied.GrantedServices.GetIdx(DefineNamedVariableListBit) == 1;
}

bool IsExistOnlyRead(const vuIedRT& ied)
{
    return GetObOnlyReadList(ied, 0) != nullptr;
}

vuDataSetRT* GetObOnlyReadList(const vuIedRT& ied, int i)
{
    const QOptex::Guard guard(ied.StatusLock);
    return ied.OnlyReadList.Objects(i);
}

void ClearOnlyReadList(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    ied.OnlyReadList.Clear();
}

vuDataSetRT* GetTekReadOnlyDS(const vuIedRT& ied)
{
    return ied.OnlyReadList.Objects(ied.OnlyReadCursor);
}

void SetNextReadOnlyDS(vuIedRT& ied)
{
    if (ied.OnlyReadCursor < ied.OnlyReadList.Count())
        ied.OnlyReadCursor = (ied.OnlyReadCursor + 1) % ied.OnlyReadList.Count();
}
