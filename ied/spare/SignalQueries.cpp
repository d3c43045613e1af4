#include "ied/spare/SignalQueries.h"

#include <algorithm>

namespace {

int signalBefore(const ItemList& items, int position)
{
    std::string dataObject;
    if (GetMainDOI(items.Strings(position), dataObject) < 0)
        return -1;
    for (int i = position - 1; items.Strings(i) == dataObject || isComponentOf(items.Strings(i), dataObject); --i) {
        if (items.Objects(i) && items.Objects(i)->IdxInSL >= 0)
            return items.Objects(i)->IdxInSL;
    }
    return -1;
}

} // namespace

int FindIdx(const std::vector<int>& values, int low, int high, int value)
{
    if (low < 0 || low > high || high >= static_cast<int>(values.size()))
        return -1;
    const auto found = std::lower_bound(values.begin() + low, values.begin() + high, value);
    return *found == value ? static_cast<int>(found - values.begin()) : -1;
}

vuTabSignal* GetTabSigById(const vuIedRT& ied, int id)
{
    return ied.Config.CfgSignalList.Objects(FindIdx(ied.ArrIdx, 0, static_cast<int>(ied.ArrIdx.size()) - 1, id));
}

int FindInCfgSignalsList(const vuIedRT& ied, const std::string& domain, const std::string& item)
{
    const std::string reference = domain + "/" + item;
    std::string dataObject;
    if (ied.Config.CfgSignalList.IsEmpty() || GetMainDOI(reference, dataObject) < 0)
        return -2;
    for (const vuTabSignal* signal : ied.Config.CfgSignalList) {
        for (const std::string& name : {ied.PrefixedName(signal->ProtName), signal->ProtName}) {
            if (name == reference || isComponentOf(name, reference))
                return signal->IdSign;
        }
    }
    return -1;
}

void ResetAllIsInDS(vuIedRT& ied)
{
    for (vuTabSignal* signal : ied.Config.CfgSignalList)
        signal->IsInDS = false;
}

void Set_IsInDS(vuIedRT& ied, const vuDataSetRT& set)
{
    ObjectList<vuSigDAElem> elements;
    set.GetAllDaiList(elements);
    for (const vuSigDAElem* element : elements) {
        if (vuTabSignal* signal = GetTabSigById(ied, element->IdxDump))
            signal->IsInDS = true;
    }
}

void FillIdxDump4UDS(vuIedRT& ied)
{
    ObjectList<vuSigDAElem> elements;
    for (const vuTabCl_DS* record : ied.Config.CfgClDSList)
        record->GetAllDaiList(elements);
    for (vuSigDAElem* element : elements) {
        const vuTabSignal* signal = ied.Config.CfgSignalList.ObjectOf(element->NameDAI);
        element->IdxDump = signal ? signal->IdxDump : -1;
    }
}

void FillIdxDumpDS(vuIedRT& ied)
{
    for (const vuTabSignal* signal : ied.Config.CfgSignalList) {
        int position = 0;
        for (TwoInt place; isComplete(place = GetMaskIndexAfterPos(signal->sDataSetMask, ',', position));) {
            const vuTabDataSet* set = ied.Config.CfgDataSetList.Objects(place.first);
            const vuTabSigInDS* member = set ? set->CfgSigInPredDSList.Objects(place.second) : nullptr;
            if (vuSigDAElem* element = member ? member->Elements.ObjectOf(signal->ProtName) : nullptr)
                element->IdxDump = signal->IdxDump;
        }
    }
}

int SetRef2BigListIdx4DS(const vuDataSetRT& set, vuIedRT& ied)
{
    int without = 0;
    for (const TwoInt position : set.Positions) {
        MyBufValueC* buffer = ied.Model.BufferAt(position);
        if (buffer && buffer->IdxInSL < 0)
            buffer->IdxInSL = signalBefore(*ied.Model.Objects(position.first), position.second);
        without += buffer && buffer->IdxInSL >= 0 ? 0 : 1;
    }
    return set.Positions.empty() ? -1 : without;
}

void SetRef2ListIdx4AllDS(vuIedRT& ied)
{
    for (const vuDataSetRT* set : ied.PdfDSList) {
        if (const int failure = SetRef2BigListIdx4DS(*set, ied))
            ied.Put2Log("Error: DataSet " + set->Name + " error on SetRef2BigListIdx4DS = " + Int2Str(failure));
    }
}
