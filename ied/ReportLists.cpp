// The IED's lists of report control blocks.

#include "ied/UIedClass.h"

#include <algorithm>

vuRepCtrlRT* vuIedRT::AddReportInstance(vuSelRepByIdIed& record, const std::string& fullName)
{
    OwningList<vuRepCtrlRT>& list = record.Buffered ? BRepList : URepList;
    std::unique_ptr<vuRepCtrlRT> created;
    if (record.Buffered)
        created = std::make_unique<vuRepBRCBRT>(record, fullName);
    else
        created = std::make_unique<vuRepURCBRT>(record, fullName);

    vuRepCtrlRT* block = list.Objects(list.AddObject(fullName, std::move(created)));
    if (block)
        (record.RTRep ? record.RTRep->GetLastNext().Next : record.RTRep) = block;
    return block;
}

vuRepCtrlRT* GetRepBySample(const vuIedRT& ied, std::string_view key)
{
    const vuSelRepByIdIed* record = ied.Config.CfgReportList.ObjectOf(key);
    return record ? record->RTRep : nullptr;
}

void vuIedRT::FillFreeRepLists()
{
    for (auto* list : {&FreeBRepList, &FreeURepList, &FreeARepList})
        list->Clear();
    if (!IsDynSetting(&vuReportSettings::datSet))
        return;
    // In the order of their creation, which for a stored model begins with the last record.
    std::vector<const vuSelRepByIdIed*> records(Config.CfgReportList.begin(), Config.CfgReportList.end());
    if (PrevRead)
        std::reverse(records.begin(), records.end());
    for (const vuSelRepByIdIed* record : records) {
        for (vuRepCtrlRT* block = record->RTRep; block; block = block->Next) {
            (record->Buffered ? FreeBRepList : FreeURepList).AddObject(block->GetFullRTName(), block);
            FreeARepList.AddObject(block->GetFullRTName(), block);
        }
    }
}

void vuIedRT::FillRepInstList()
{
    for (vuDataSetRT* set : PdfDSList) {
        set->RepInstList.Clear();
        for (const vuSelRepByIdIed* record : set->PredefinedRecord->Reports) {
            // Of several records with one name only one holds the instances.
            vuRepCtrlRT* first = record->RTRep ? record->RTRep : GetRepBySample(*this, record->GetBaseRepName());
            for (vuRepCtrlRT* block = first; block; block = block->Next)
                set->Add2RepInstList(block->GetFullRTName(), *block);
        }
    }
}

const vuReportSettings* vuIedRT::GetReportSettings() const
{
    return Config.Services ? Config.Services->ReportSettings() : nullptr;
}

bool vuIedRT::IsDynSetting(tServiceSettingEnum vuReportSettings::*setting) const
{
    const vuReportSettings* settings = GetReportSettings();
    return settings && isDyn(settings->*setting);
}

vuRepCtrlRT* vuIedRT::BlockOfAttribute(std::string_view domain, std::string_view variable) const
{
    if (!IsRepMember(variable))
        return nullptr;
    return (IsURCBMember(variable) ? URepList : BRepList).ObjectOf(GetFullRepNameByVarName(domain, variable));
}

int vuIedRT::TryAddRep2ActRepList(vuRepCtrlRT& block)
{
    const std::string& name = block.GetFullRTName();
    return ActRepList.IndexOf(name) >= 0 ? -1 : ActRepList.AddObject(name, &block);
}

void vuIedRT::FullClearRepLists()
{
    for (StageStepAction& row : Procedure.Rows)
        row.ChosenRep = nullptr;
    for (vuDataSetRT* set : AllDataSets())
        set->RepInstList.Clear();
    for (auto* list : {&FreeBRepList, &FreeURepList, &FreeARepList, &ActRepList})
        list->Clear();
    Config.ClearReference2RTRep();
    BRepList.Clear();
    URepList.Clear();
}
