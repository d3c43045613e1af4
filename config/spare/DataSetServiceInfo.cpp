#include "config/spare/DataSetServiceInfo.h"

#include "config/IedRecord.h"
#include "core/FormatText.h"

std::string GetDataSetServiceInfoNew(vuTabIed& ied, ConfDSinfo& info)
{
    info = {};
    info.URCBfreeCount = ied.URCBfreeCount;
    info.BRCBCount = ied.BRCBCount;
    if (auto* settings = ied.Services ? ied.Services->ReportSettings() : nullptr) {
        settings->SetComulVar();
        info.HasReportSettings = true;
        info.RepSettings = settings->Comul;
    }
    if (const auto* dataSets = ied.Services ? ied.Services->DynDataSet() : nullptr) {
        info.HasDynDataSet = true;
        info.max = dataSets->max;
        info.maxAttributes = dataSets->maxAttributes;
    }

    std::string text;
    GetConfDSinfoAsCHAR(info, text);
    if (!info.HasReportSettings)
        text += "\r\nService  ReportSettings is not accessible";
    if (!info.HasDynDataSet)
        text += "\r\n Service DynDataSet is not accessible";
    return text;
}

void GetConfDSinfoAsCHAR(const ConfDSinfo& info, std::string& text)
{
    text = formatText("Free unbuffered report count=%d\r\n", info.URCBfreeCount);
    text += formatText("Free buffered report count=%d\r\n", info.BRCBCount);
    if (info.HasDynDataSet) {
        text += formatText("     DynDataSet: max=%d\r\n", info.max);
        text += formatText("     DynDataSet: MaxAttributes=%d\r\n", info.maxAttributes);
    }
    const ComulRepSettings& codes = info.RepSettings;
    text += "  Report Settings : \r\n";
    text += formatText("  cbName = %s, datSet=%s\r\n", GetSettingStr(codes.cbName), GetSettingStr(codes.datSet));
    text += formatText("  rptID = %s, optFields=%s\r\n", GetSettingStr(codes.rptID), GetSettingStr(codes.optFields));
    text += formatText("  bufTime = %s, trgOps=%s\r\n", GetSettingStr(codes.bufTime), GetSettingStr(codes.trgOps));
    text += formatText("  intgPd = %s\r\n", GetSettingStr(codes.intgPd));
}

const char* GetSettingStr(int code)
{
    switch (code) {
    case SettingDyn:
        return " Dyn ";
    case SettingConf:
        return " Conf ";
    case SettingFix:
        return " Fix ";
    default:
        return " UNKNOW ";
    }
}

void SetDefComul(ComulRepSettings& settings)
{
    settings = {};
}
