#include "ied/spare/BlockQueries.h"

#include "core/UMyFOper.h"

namespace {

template <class Predicate>
int firstFrom(const OwningList<vuRepCtrlRT>& blocks, int start, Predicate matches)
{
    for (int i = std::max(start, 0); i < blocks.Count(); ++i) {
        if (matches(*blocks.Objects(i)))
            return i;
    }
    return -1;
}

vuRepCtrlRT* firstAfter(const OwningList<vuRepCtrlRT>& blocks, const vuRepCtrlRT* after, bool RepAttributes::*flag,
                        bool value)
{
    const int start = GetIdxObj(blocks.Keys(), after) + 1;
    return blocks.Objects(firstFrom(blocks, start, [&](const vuRepCtrlRT& block) { return block.*flag == value; }));
}

bool isInUse(const vuRepCtrlRT& block)
{
    return block.IsBuf() ? block.RptEna : block.Resv;
}

} // namespace

void FillRepLists1(vuIedRT& ied)
{
    ied.FullClearRepLists();
    for (vuSelRepByIdIed* record : ied.Config.CfgReportList) {
        for (int instance = 1; !record->GetRepFullName(instance).empty(); ++instance)
            ied.AddReportInstance(*record, ied.DeviceName(record->GetRepFullName(instance)));
    }
}

int FillTrialRepCtlList(const std::vector<vuSelRepByIdIed*>& records, std::vector<vuRepCtrlRT*>& blocks)
{
    const size_t before = blocks.size();
    for (const vuSelRepByIdIed* record : records) {
        for (vuRepCtrlRT* block = record->RTRep; block; block = block->Next)
            blocks.push_back(block);
    }
    return static_cast<int>(blocks.size() - before);
}

int GetIdFreeRep(const vuIedRT& ied, int start, bool buffered, bool withoutDatSet, std::string_view namePart)
{
    return firstFrom(buffered ? ied.BRepList : ied.URepList, start, [&](const vuRepCtrlRT& block) {
        return !isInUse(block) && contains(block.GetFullRTName(), namePart) && (!withoutDatSet || block.DatSet.empty());
    });
}

vuRepCtrlRT* GetRep4PdfDs(const vuIedRT& ied, bool buffered, const vuDataSetRT& set, int start)
{
    if (!set.IsPredefined())
        return nullptr;
    const vuTabDataSet& wanted = *set.PredefinedRecord;
    const auto& blocks = buffered ? ied.BRepList : ied.URepList;
    return blocks.Objects(firstFrom(blocks, start, [&](const vuRepCtrlRT& block) {
        const vuSelRepByIdIed& record = block.Record;
        return !isInUse(block) && record.IdLN == wanted.IdLN &&
               (wanted.Reportname.empty() || record.Reportname == wanted.Reportname) &&
               (record.DataSetname.empty() || record.DataSetname == GetLastVar(wanted.DataSetname));
    }));
}

vuRepCtrlRT* GetFreeArbitraryRep(const vuIedRT& ied, int index)
{
    const int buffered = ied.FreeBRepList.Count();
    return index < buffered ? ied.FreeBRepList.Objects(index) : ied.FreeURepList.Objects(index - buffered);
}

vuRepCtrlRT* GetFirstRepResvVal(const vuIedRT& ied, const vuRepCtrlRT* after, bool value)
{
    return firstAfter(ied.URepList, after, &RepAttributes::Resv, value);
}

vuRepCtrlRT* GetFirstRepRptEnaVal(const vuIedRT& ied, const vuRepCtrlRT* after, bool value)
{
    return firstAfter(ied.URepList, after, &RepAttributes::RptEna, value);
}

vuRepCtrlRT* GetFirstBRepRptEnaVal(const vuIedRT& ied, const vuRepCtrlRT* after, bool value)
{
    return firstAfter(ied.BRepList, after, &RepAttributes::RptEna, value);
}

ReportRecords GetCfgRep(const vuIedRT& ied, std::string_view dataSetName, std::string_view prefix)
{
    ReportRecords found;
    for (vuSelRepByIdIed* record : ied.Config.CfgReportList) {
        vuSelRepByIdIed*& first = record->Buffered ? found.buffered : found.unbuffered;
        if (!first && record->ReportPref == prefix && record->DataSetname == dataSetName)
            first = record;
    }
    return found;
}

vuSelRepByIdIed* GetNativeReport4DS(const vuIedRT& ied, const vuDataSetRT& set)
{
    return set.IsPredefined() ? ied.Config.CfgReportList.ObjectOf(set.PredefinedRecord->GetFullRepName()) : nullptr;
}

MyBufValueC* FindMyBufByPointAndName(const vuIedRT& ied, TwoInt block, std::string_view attribute)
{
    const ItemList* items = ied.Model.Objects(block.first);
    if (!items || block.second < 0)
        return nullptr;
    const size_t nameLength = items->Strings(block.second).size();
    for (int i = block.second + 1, end = items->EndOfComponents(block.second); i < end; ++i) {
        if (contains(std::string_view(items->Strings(i)).substr(nameLength), attribute))
            return items->Objects(i);
    }
    return nullptr;
}
