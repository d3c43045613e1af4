#pragma once

#include "config/URTxmlBDclasses.h"

class vuRepCtrlRT;

/// What stands between the logical node and the name of a report control block.
constexpr const char* reportInfix(bool buffered)
{
    return buffered ? "$BR$" : "$RP$";
}

/// "CfgReport": a report control block to capture.
class vuSelRepByIdIed : public vuRTxmlBD, public Counted<vuSelRepByIdIed> {
public:
    explicit vuSelRepByIdIed(vuRTxmlBD* parent = nullptr);
    std::string Key() const { return GetBaseRepName(); }

    /// The block's reference without an instance number: LD0/LLN0$BR$brcbA.
    std::string GetBaseRepName() const;
    /// The two halves of ReportPref; empty when it has no "/".
    std::string GetRepDomain() const;
    std::string GetRepLN() const;
    /// LLN0$BR$brcbA01 for instance 1; empty outside 1..Repmax.
    std::string GetRepItem(int instance) const;
    /// LD0/LLN0$BR$brcbA01 for instance 1; empty outside 1..Repmax.
    std::string GetRepFullName(int instance) const;

    int32_t IdRep = 0;
    int32_t IdLN = 0;
    std::string Reportname;
    bool RptEnabled = false;
    bool Buffered = false;
    int32_t Repmax = 1; ///< Number of instances of the block.
    std::string DataSetname;
    std::string ReportPref; ///< Logical device "/" logical node.
    std::string RptID;
    int32_t confRev = 1;
    // The four settings that the line writes to a block have the width that the device gives them.
    uint16_t OptFields = 124;  ///< The two bytes of the bit string as one number.
    uint8_t TrgOps = 124;      ///< The byte of the bit string; by default all five triggers.
    uint32_t IntgPd = 3600000; ///< Integrity period in ms.
    uint32_t BufTime = 100;
    int32_t PoolTm = 4000;
    std::string ExtRedundancy;

    vuRepCtrlRT* RTRep = nullptr; ///< The first of the runtime blocks built for this record; not owned.
};
