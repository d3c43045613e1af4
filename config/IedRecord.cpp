#include "config/IedRecord.h"

#include "config/XmlDocument.h"
#include "config/XmlWalk.h"

constexpr AttributeRow vuTabIedDesc[] = {
    {"IdIed", &vuTabIed::IdIed},
    {"IdPrj", &vuTabIed::IdPrj},
    {"Port", &vuTabIed::Port},
    {"IedName", &vuTabIed::IedName},
    {"IedDesc", &vuTabIed::IedDesc},
    {"sAccessPoint", &vuTabIed::sAccessPoint},
    {"configVersion", &vuTabIed::configVersion},
    {"sfsclfile", &vuTabIed::sfsclfile},
    {"IedGUID", &vuTabIed::IedGUID},
    {"IP", &vuTabIed::IP},
    {"IP-SUBNET", &vuTabIed::IP_SUBNET},
    {"OSI-AP-Title", &vuTabIed::OSI_AP_Title},
    {"OSI-AE-Qualifier", &vuTabIed::OSI_AE_Qualifier},
    {"OSI-PSEL", &vuTabIed::OSI_PSEL},
    {"OSI-SSEL", &vuTabIed::OSI_SSEL},
    {"OSI-TSEL", &vuTabIed::OSI_TSEL},
    {"URCBfreeCount", &vuTabIed::URCBfreeCount},
    {"BRCBCount", &vuTabIed::BRCBCount},
    {"TrgOps6", &vuTabIed::TrgOps6},
    {"OptFields10", &vuTabIed::OptFields10},
    {"BufTm", &vuTabIed::BufTm},
    {"CfgNumber", &vuTabIed::CfgNumber},
    {"IntgPd", &vuTabIed::IntgPd},
    {"CheckNamPlt", &vuTabIed::CheckNamPlt},
    {"CfgLDList", &vuTabIed::CfgLDList},
    {"CfgLNList", &vuTabIed::CfgLNList},
    {"CfgNamPltList", &vuTabIed::CfgNamPltList},
    {"CfgDataSetList", &vuTabIed::CfgDataSetList},
    {"CfgNameEnumList", &vuTabIed::CfgNameEnumList},
    {"CfgClDSList", &vuTabIed::CfgClDSList},
    {"CfgSignalList", &vuTabIed::CfgSignalList},
    {"CfgReportList", &vuTabIed::CfgReportList},
};

vuTabIed::vuTabIed(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::Ied, vuTabIedDesc) {}

int vuTabIed::DecodeXML(const TiXmlNode* node)
{
    vuRTxmlBD::DecodeXML(node);
    SetEqPrevDO();
    FillPdefDSBitSet();
    BindNamPlts();
    return 0;
}

int vuTabIed::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "shortIED") {
        ShortModelText = printXml(*child);
    } else if (name == "CfgLD") {
        addChild(CfgLDList, child);
    } else if (name == "CfgLN") {
        addChild(CfgLNList, child);
    } else if (name == "CfgNamPlt") {
        addChild(CfgNamPltList, child);
    } else if (name == "CfgDataSet") {
        addChild(CfgDataSetList, child);
    } else if (name == "CfgNameEnum") {
        addChild(CfgNameEnumList, child);
    } else if (name == "CfgClDS") {
        addChild(CfgClDSList, child);
    } else if (name == "CfgReport") {
        addChild(CfgReportList, child);
    } else if (name == "Services") {
        ServicesText = printXml(*child);
        Services = decodeChild<vuServices>(child);
    } else if (name == "CfgFreeOb") {
        FreeOb = decodeChild<vuFreeOb>(child);
    }
    return 1;
}

void vuTabIed::parseShortIED()
{
    XmlDocument document;
    int count = 0;
    if (document.parseWhole(ShortModelText).empty())
        RakeShort(&document, ShortModel, count);
}

void vuTabIed::ClearReference2RTRep()
{
    for (vuSelRepByIdIed* report : CfgReportList)
        report->RTRep = nullptr;
}

int vuTabIed::GetMinLocNumPdfds() const
{
    return CfgDataSetList.Count() > 0 ? CfgDataSetList.Objects(0)->LocNum : -1;
}
