#include "ied/spare/LogDumps.h"

#include "ied/UIedClass.h"

void PRTBR_Rep(vuIedRT& ied)
{
    for (const vuRepCtrlRT* block : ied.BRepList)
        ied.Put2Log(block->GetFullRTName() + (block->Next ? "(Next:" + block->Next->GetFullRTName() + ")" : ""));
}

void PRTRP_Rep(vuIedRT& ied)
{
    for (const vuRepCtrlRT* block : ied.URepList)
        ied.Put2Log(block->GetFullRTName());
}

void PRTList2Log(vuIedRT& ied, const StringList& list, const char* title)
{
    ied.Put2Log(std::string("  ") + title + ":");
    for (int i = 0; i < list.Count(); ++i)
        ied.Put2Log(list.Strings(i));
}

void GetFullInfoAds(vuIedRT& ied)
{
    for (const vuTabCl_DS* record : ied.Config.CfgClDSList) {
        ied.Put2Log(record->GetInfo());
        for (const vuTabDSSignal* member : record->CfgUDSSignalList)
            ied.Put2Log(member->GetInfo());
    }
    ied.Put2Log("Predefined DS :");
    for (const vuTabDataSet* record : ied.Config.CfgDataSetList)
        ied.Put2Log(record->GetInfo());
}
