#include "config/DeviceRecords.h"

constexpr AttributeRow vuTabLNDesc[] = {
    {"IdLN", &vuTabLN::IdLN},
    {"IdLD", &vuTabLN::IdLD},
    {"LNname", &vuTabLN::LNname},
};

vuTabLN::vuTabLN(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::LN, vuTabLNDesc) {}

constexpr AttributeRow vuTabCmdDesc[] = {
    {"DOI", &vuTabCmd::DOI},         {"ctlVal", &vuTabCmd::ctlVal}, {"sctlModel", &vuTabCmd::sctlModel},
    {"sstVal", &vuTabCmd::sstVal},   {"ObDesc", &vuTabCmd::ObDesc}, {"ProtInfo", &vuTabCmd::ProtInfo},
    {"IdxDump", &vuTabCmd::IdxDump},
};

vuTabCmd::vuTabCmd(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::Cmd, vuTabCmdDesc) {}

constexpr AttributeRow vuTabLDDesc[] = {
    {"IdLD", &vuTabLD::IdLD},
    {"IdIed", &vuTabLD::IdIed},
    {"LDname", &vuTabLD::LDname},
};

vuTabLD::vuTabLD(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::LD, vuTabLDDesc) {}

int vuTabLD::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgLN")
        addChild(CfgLNList, child);
    else if (name == "CfgCmd")
        addChild(CfgCmdList, child);
    return vuRTxmlBD::DecodeElement(child, name);
}

constexpr AttributeRow vuTabNamPltDesc[] = {
    {"IdIed", &vuTabNamPlt::IdIed},         {"IdLD", &vuTabNamPlt::IdLD},     {"IdLN", &vuTabNamPlt::IdLN},
    {"LDname", &vuTabNamPlt::LDname},       {"LNname", &vuTabNamPlt::LNname}, {"IdNamPlt", &vuTabNamPlt::IdNamPlt},
    {"vendor", &vuTabNamPlt::vendor},       {"swRev", &vuTabNamPlt::swRev},   {"d", &vuTabNamPlt::d},
    {"configRev", &vuTabNamPlt::configRev},
};

vuTabNamPlt::vuTabNamPlt(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::NamPlt, vuTabNamPltDesc) {}
