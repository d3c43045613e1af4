// The IED's lists of report control blocks.

#include "ied/UIedClass.h"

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

vuRepCtrlRT& vuRepCtrlRT::GetLastNext()
{
    vuRepCtrlRT* last = this;
    while (last->Next)
        last = last->Next;
    return *last;
}

void vuIedRT::FillFreeRepLists()
{
    for (auto* list : {&FreeBRepList, &FreeURepList, &FreeARepList})
        list->Clear();
    if (!IsDynSetting(&vuReportSettings::datSet))
        return;
    for (const vuSelRepByIdIed* record : Config.CfgReportList) {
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
            for (vuRepCtrlRT* block = record->RTRep; block; block = block->Next)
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
