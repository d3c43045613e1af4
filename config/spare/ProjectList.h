#pragma once

#include "config/MmsParameters.h"

/// "CfgTabLIed": an IED of a project and its SCL file.
struct ProjectIed {
    std::string iedname;
    std::string sclfile;
    int idVarIed = 0;
    int idVarFile = 0;
};

/// "CfgPrjCl61850": the IEDs of a project and their MMS parameters.
class vuTabLPrj : public vuRTxmlBD, public Counted<vuTabLPrj> {
public:
    explicit vuTabLPrj(vuRTxmlBD* parent = nullptr);
    /// Also takes the project name from "namePrj", under which it is saved.
    bool SetAttFromStr(std::string_view name, const std::string& value) override;
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    int Add2List(const std::string& key, std::unique_ptr<ProjectIed> ied);
    /// Decodes the first element of that name at or below the node, and its later siblings, into this record.
    void FindNodeAndParse(const TiXmlNode* node, std::string_view name, int& count);
    /// The text of the project's file; storing it is the caller's business.
    std::string SaveToFile() const;

    std::string prjName;
    std::unique_ptr<vuTabMMSProtInfo> MMSInfo;
    OwningList<ProjectIed> IedList;
};
