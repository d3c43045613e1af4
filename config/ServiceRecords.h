#pragma once

#include "config/URTxmlBDclasses.h"
#include "config/UnitSCL_Enums.h"

#include <vector>

/// A capability of the device: one element below "Services".
class vuServiceBaseWyl : public vuRTxmlBD {
public:
    std::string GetInfo() const override;

    std::string ElementName;

protected:
    using vuRTxmlBD::vuRTxmlBD;
};

/// A service that is offered by being present.
class vuServiceYesNo : public vuServiceBaseWyl, public Counted<vuServiceYesNo> {
public:
    explicit vuServiceYesNo(vuRTxmlBD* parent = nullptr);
};

class vuServiceWithMax : public vuServiceBaseWyl, public Counted<vuServiceWithMax> {
public:
    explicit vuServiceWithMax(vuRTxmlBD* parent = nullptr);

    uint16_t max = 0;
};

class vuServiceWithMaxAndMaxAttributes : public vuServiceBaseWyl, public Counted<vuServiceWithMaxAndMaxAttributes> {
public:
    explicit vuServiceWithMaxAndMaxAttributes(vuRTxmlBD* parent = nullptr);

    uint16_t max = 0;
    uint16_t maxAttributes = 0;
};

class vuConfLNs : public vuServiceBaseWyl, public Counted<vuConfLNs> {
public:
    explicit vuConfLNs(vuRTxmlBD* parent = nullptr);

    bool fixPrefix = false;
    bool fixLnInst = false;
};

/// Says which attributes of a kind of control block a client may write; ask with isDyn().
class vuServiceSettings : public vuServiceBaseWyl {
public:
    /// Unlike in the table-driven records, the case of the name matters.
    bool SetAttFromStr(std::string_view name, const std::string& value) override;
    std::string GetAttribInfo() const override;

    tServiceSettingEnum cbName{SettingFix};
    tServiceSettingEnum datSet{SettingFix};

protected:
    struct SettingRow {
        template <class Settings>
        SettingRow(const char* name, tServiceSettingEnum Settings::*member)
            : name(name), setting(static_cast<tServiceSettingEnum vuServiceSettings::*>(member))
        {
        }

        const char* name;
        tServiceSettingEnum vuServiceSettings::*setting;
    };

    /// `ownSettings` are those that the subclass adds to cbName and datSet.
    vuServiceSettings(vuRTxmlBD* parent, RecordClass classId, std::initializer_list<SettingRow> ownSettings);

private:
    std::vector<SettingRow> settings_;
};

/// The seven report settings as plain ServiceSetting codes.
struct ComulRepSettings {
    uint16_t cbName = SettingFix;
    uint16_t datSet = SettingFix;
    uint16_t rptID = SettingFix;
    uint16_t optFields = SettingFix;
    uint16_t bufTime = SettingFix;
    uint16_t trgOps = SettingFix;
    uint16_t intgPd = SettingFix;
};

class vuReportSettings : public vuServiceSettings, public Counted<vuReportSettings> {
public:
    explicit vuReportSettings(vuRTxmlBD* parent = nullptr);
    /// Copies the settings into Comul, which decoding leaves alone.
    void SetComulVar();

    tServiceSettingEnum rptID{SettingFix};
    tServiceSettingEnum optFields{SettingFix};
    tServiceSettingEnum bufTime{SettingFix};
    tServiceSettingEnum trgOps{SettingFix};
    tServiceSettingEnum intgPd{SettingFix};
    ComulRepSettings Comul;
};

class vuLogSettings : public vuServiceSettings, public Counted<vuLogSettings> {
public:
    explicit vuLogSettings(vuRTxmlBD* parent = nullptr);

    tServiceSettingsEnum logEna{SettingFix};
    tServiceSettingsEnum trgOps{SettingFix};
    tServiceSettingsEnum intgPd{SettingFix};
};

class vuGSESettings : public vuServiceSettings, public Counted<vuGSESettings> {
public:
    explicit vuGSESettings(vuRTxmlBD* parent = nullptr);

    tServiceSettingsEnum appID{SettingFix};
    tServiceSettingsEnum dataLabel{SettingFix};
};

class vuSettingGroups : public vuServiceBaseWyl, public Counted<vuSettingGroups> {
public:
    explicit vuSettingGroups(vuRTxmlBD* parent = nullptr);
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    OwningList<vuServiceYesNo> ServiceList;
};

/// "Services": the capabilities of the device, by element name.
class vuServices : public vuServiceBaseWyl, public Counted<vuServices> {
public:
    explicit vuServices(vuRTxmlBD* parent = nullptr);
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    /// Each gives null when the device lacks the capability.
    vuServiceBaseWyl* GetServiceByName(std::string_view name) const;
    vuReportSettings* ReportSettings() const;
    vuServiceWithMaxAndMaxAttributes* DynDataSet() const;

    OwningList<vuServiceBaseWyl> ServiceList;
};
