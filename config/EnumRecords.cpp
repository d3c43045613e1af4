#include "config/EnumRecords.h"

constexpr AttributeRow vuTabEnumContentDesc[] = {
    {"IdCont", &vuTabEnumContent::IdCont},
    {"IdEnum", &vuTabEnumContent::IdEnum},
    {"Str", &vuTabEnumContent::Str},
    {"Value", &vuTabEnumContent::Value},
};

vuTabEnumContent::vuTabEnumContent(vuRTxmlBD* parent)
    : vuRTxmlBD(parent, RecordClass::EnumContent, vuTabEnumContentDesc)
{
}

constexpr AttributeRow vuTabNameEnumDesc[] = {
    {"IdEnum", &vuTabNameEnum::IdEnum},
    {"IdIed", &vuTabNameEnum::IdIed},
    {"NameEnum", &vuTabNameEnum::NameEnum},
    {"CfgEnumContentList", &vuTabNameEnum::CfgEnumContentList},
};

vuTabNameEnum::vuTabNameEnum(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::NameEnum, vuTabNameEnumDesc) {}

int vuTabNameEnum::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgEnumContent")
        addChild(CfgEnumContentList, child);
    return 1;
}
