#pragma once

#include "config/URTxmlBDclasses.h"

/// "CfgLN": a logical node.
class vuTabLN : public vuRTxmlBD, public Counted<vuTabLN> {
public:
    explicit vuTabLN(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return LNname; }

    int32_t IdLN = 0;
    int32_t IdLD = 0;
    std::string LNname;
};

/// "CfgCmd": a command of a logical device.
class vuTabCmd : public vuRTxmlBD, public Counted<vuTabCmd> {
public:
    explicit vuTabCmd(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return ctlVal; }

    std::string DOI;
    std::string ctlVal;
    std::string sctlModel;
    std::string sstVal;
    std::string ObDesc;
    std::string ProtInfo;
    int32_t IdxDump = -1;
};

/// "CfgLD": a logical device.
class vuTabLD : public vuRTxmlBD, public Counted<vuTabLD> {
public:
    explicit vuTabLD(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return LDname; }
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;

    int32_t IdLD = 0;
    int32_t IdIed = 0;
    std::string LDname;

    OwningList<vuTabLN> CfgLNList;
    OwningList<vuTabCmd> CfgCmdList;
};

/// "CfgNamPlt": the nameplate that a logical node is expected to show.
class vuTabNamPlt : public vuRTxmlBD, public Counted<vuTabNamPlt> {
public:
    explicit vuTabNamPlt(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return configRev; }

    int32_t IdIed = 0;
    int32_t IdLD = 0;
    int32_t IdLN = 0;
    std::string LDname;
    std::string LNname;
    int32_t IdNamPlt = 0;
    std::string vendor;
    std::string swRev;
    std::string d;
    std::string configRev;

    bool IsBound = false; ///< Both names were resolved from IdLN.
};
