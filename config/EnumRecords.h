#pragma once

#include "config/URTxmlBDclasses.h"

/// "CfgEnumContent": one entry of an enumeration type.
class vuTabEnumContent : public vuRTxmlBD, public Counted<vuTabEnumContent> {
public:
    explicit vuTabEnumContent(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return Str; }

    int32_t IdCont = 0;
    int32_t IdEnum = 0;
    std::string Str;
    int32_t Value = 0;
};

/// "CfgNameEnum": an enumeration type of the device.
class vuTabNameEnum : public vuRTxmlBD, public Counted<vuTabNameEnum> {
public:
    explicit vuTabNameEnum(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return NameEnum; }
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    int32_t IdEnum = 0;
    int32_t IdIed = 0;
    std::string NameEnum;
    OwningList<vuTabEnumContent> CfgEnumContentList;
};
