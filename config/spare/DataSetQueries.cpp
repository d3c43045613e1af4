// Questions about data sets, free objects and reports that a running line does not ask.
#include "config/IedRecord.h"

bool vuTabCl_DS::IsUseRT() const
{
    for (const vuTabDSSignal* member : CfgUDSSignalList) {
        for (const vuSigDAElem* element : member->Elements) {
            if (element->IdxDump > 0)
                return true;
        }
    }
    return false;
}

vuTabSigInDS* vuFreeOb::Add(const std::string& name)
{
    if (vuTabSigInDS* known = CfgSigInPredDSList.ObjectOf(name))
        return known;
    auto object = std::make_unique<vuTabSigInDS>(this);
    object->Signame = name;
    return CfgSigInPredDSList.Objects(CfgSigInPredDSList.AddObject(name, std::move(object)));
}

int vuTabIed::GetMinLocNumUds() const
{
    return CfgClDSList.Count() > 0 ? CfgClDSList.Objects(0)->LocNum : -1;
}

int vuTabIed::GetMaxLocNumUds() const
{
    return CfgClDSList.Count() > 0 ? CfgClDSList.Objects(CfgClDSList.Count() - 1)->LocNum : 0;
}

bool vuTabIed::IsExistRTUDS() const
{
    for (const vuTabCl_DS* dataSet : CfgClDSList) {
        if (dataSet->IsUseRT())
            return true;
    }
    return false;
}

int vuTabIed::GetCfgRepListBySample(std::string_view key, std::vector<vuSelRepByIdIed*>& out) const
{
    const int position = CfgReportList.IndexOf(key);
    vuSelRepByIdIed* sample = CfgReportList.Objects(position);
    if (!sample || sample->DataSetname.empty())
        return 0;

    const size_t before = out.size();
    out.push_back(sample);
    for (const int step : {1, -1}) {
        for (int i = position + step; i >= 0 && i < CfgReportList.Count(); i += step) {
            vuSelRepByIdIed* report = CfgReportList.Objects(i);
            if (report->IdLN != sample->IdLN)
                break;
            if (report->DataSetname == sample->DataSetname)
                out.push_back(report);
        }
    }
    return static_cast<int>(out.size() - before);
}
