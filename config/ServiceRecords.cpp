#include "config/ServiceRecords.h"

namespace {

template <class Service>
std::unique_ptr<vuServiceBaseWyl> create(vuRTxmlBD* parent)
{
    return std::make_unique<Service>(parent);
}

struct ServiceKind {
    std::string_view element;
    std::unique_ptr<vuServiceBaseWyl> (*create)(vuRTxmlBD* parent);
};

constexpr ServiceKind ServiceKinds[] = {
    {"DynAssociation", create<vuServiceYesNo>},
    {"GetDirectory", create<vuServiceYesNo>},
    {"GetDataObjectDefinition", create<vuServiceYesNo>},
    {"DataObjectDirectory", create<vuServiceYesNo>},
    {"GetDataSetValue", create<vuServiceYesNo>},
    {"SetDataSetValue", create<vuServiceYesNo>},
    {"DataSetDirectory", create<vuServiceYesNo>},
    {"ReadWrite", create<vuServiceYesNo>},
    {"TimerActivatedControl", create<vuServiceYesNo>},
    {"GetCBValues", create<vuServiceYesNo>},
    {"GSEDir", create<vuServiceYesNo>},
    {"FileHandling", create<vuServiceYesNo>},
    {"ConfReportControl", create<vuServiceWithMax>},
    {"ConfLogControl", create<vuServiceWithMax>},
    {"GOOSE", create<vuServiceWithMax>},
    {"GSSE", create<vuServiceWithMax>},
    {"ConfDataSet", create<vuServiceWithMaxAndMaxAttributes>},
    {"DynDataSet", create<vuServiceWithMaxAndMaxAttributes>},
    {"ReportSettings", create<vuReportSettings>},
    {"LogSettings", create<vuLogSettings>},
    {"GSESettings", create<vuGSESettings>},
    {"ConfLNs", create<vuConfLNs>},
    {"SettingGroups", create<vuSettingGroups>},
};

} // namespace

vuServiceYesNo::vuServiceYesNo(vuRTxmlBD* parent) : vuServiceBaseWyl(parent, RecordClass::ServiceYesNo) {}

constexpr AttributeRow vuServiceWithMaxDesc[] = {
    {"max", &vuServiceWithMax::max},
};

vuServiceWithMax::vuServiceWithMax(vuRTxmlBD* parent)
    : vuServiceBaseWyl(parent, RecordClass::ServiceWithMax, vuServiceWithMaxDesc)
{
}

constexpr AttributeRow vuServiceWithMaxAndMaxAttributesDesc[] = {
    {"max", &vuServiceWithMaxAndMaxAttributes::max},
    {"maxAttributes", &vuServiceWithMaxAndMaxAttributes::maxAttributes},
};

vuServiceWithMaxAndMaxAttributes::vuServiceWithMaxAndMaxAttributes(vuRTxmlBD* parent)
    : vuServiceBaseWyl(parent, RecordClass::ServiceWithMaxAndMaxAttributes, vuServiceWithMaxAndMaxAttributesDesc)
{
}

constexpr AttributeRow vuConfLNsDesc[] = {
    {"fixPrefix", &vuConfLNs::fixPrefix},
    {"fixLnInst", &vuConfLNs::fixLnInst},
};

vuConfLNs::vuConfLNs(vuRTxmlBD* parent) : vuServiceBaseWyl(parent, RecordClass::ConfLNs, vuConfLNsDesc) {}

vuServiceSettings::vuServiceSettings(vuRTxmlBD* parent, RecordClass classId,
                                     std::initializer_list<SettingRow> ownSettings)
    : vuServiceBaseWyl(parent, classId), settings_{{"cbName", &vuServiceSettings::cbName},
                                                   {"datSet", &vuServiceSettings::datSet}}
{
    settings_.insert(settings_.end(), ownSettings);
}

bool vuServiceSettings::SetAttFromStr(std::string_view name, const std::string& value)
{
    for (const SettingRow& row : settings_) {
        if (name == row.name) {
            (this->*row.setting).SetValue(value);
            return true;
        }
    }
    return false;
}

vuReportSettings::vuReportSettings(vuRTxmlBD* parent)
    : vuServiceSettings(parent, RecordClass::ReportSettings,
                        {{"rptID", &vuReportSettings::rptID},
                         {"optFields", &vuReportSettings::optFields},
                         {"bufTime", &vuReportSettings::bufTime},
                         {"trgOps", &vuReportSettings::trgOps},
                         {"intgPd", &vuReportSettings::intgPd}})
{
}

void vuReportSettings::SetComulVar()
{
    Comul = {cbName.GetValue(),  datSet.GetValue(), rptID.GetValue(), optFields.GetValue(),
             bufTime.GetValue(), trgOps.GetValue(), intgPd.GetValue()};
}

vuLogSettings::vuLogSettings(vuRTxmlBD* parent)
    : vuServiceSettings(
          parent, RecordClass::LogSettings,
          {{"logEna", &vuLogSettings::logEna}, {"trgOps", &vuLogSettings::trgOps}, {"intgPd", &vuLogSettings::intgPd}})
{
}

vuGSESettings::vuGSESettings(vuRTxmlBD* parent)
    : vuServiceSettings(parent, RecordClass::GSESettings,
                        {{"appID", &vuGSESettings::appID}, {"dataLabel", &vuGSESettings::dataLabel}})
{
}

vuSettingGroups::vuSettingGroups(vuRTxmlBD* parent) : vuServiceBaseWyl(parent, RecordClass::SettingGroups) {}

int vuSettingGroups::DecodeElement(const TiXmlNode*, std::string_view name)
{
    if (name == "SGEdit" || name == "ConfSG") {
        auto service = std::make_unique<vuServiceYesNo>(this);
        service->ElementName = name;
        ServiceList.AddObject(std::string(name), std::move(service));
    }
    return 1;
}

vuServices::vuServices(vuRTxmlBD* parent) : vuServiceBaseWyl(parent, RecordClass::Services)
{
    ElementName = "Services";
}

int vuServices::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    for (const ServiceKind& kind : ServiceKinds) {
        if (name == kind.element) {
            auto service = kind.create(this);
            service->ElementName = name;
            service->DecodeXML(child);
            ServiceList.AddObject(std::string(name), std::move(service));
        }
    }
    return 1;
}

vuServiceBaseWyl* vuServices::GetServiceByName(std::string_view name) const
{
    return ServiceList.ObjectOf(name);
}

vuReportSettings* vuServices::ReportSettings() const
{
    return dynamic_cast<vuReportSettings*>(GetServiceByName("ReportSettings"));
}

vuServiceWithMaxAndMaxAttributes* vuServices::DynDataSet() const
{
    return dynamic_cast<vuServiceWithMaxAndMaxAttributes*>(GetServiceByName("DynDataSet"));
}
