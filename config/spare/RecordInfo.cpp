// The diagnostic texts of the records.
#include "config/IedRecord.h"
#include "config/MmsParameters.h"
#include "core/UMystringOper.h"

namespace {

std::string attributeLine(const std::string& name, const std::string& value)
{
    return "      " + name + " = " + value + "\r\n";
}

/// The line of one attribute row.
struct Print {
    std::string operator()(AttributeRow::ChildList) const { return {}; }

    template <class Value>
    std::string operator()(AttributeRow::Member<Value> member) const
    {
        if constexpr (std::is_same_v<Value, std::string>)
            return attributeLine(name, record.*member);
        else if constexpr (std::is_same_v<Value, bool>)
            return attributeLine(name, record.*member ? "true" : "false");
        else if constexpr (std::is_same_v<Value, double>)
            return attributeLine(name, std::to_string(record.*member));
        else
            return attributeLine(name, Int2Str(static_cast<int>(record.*member)));
    }

    const vuRTxmlBD& record;
    std::string name;
};

template <class Record>
std::string indentedInfo(const OwningList<Record>& records)
{
    std::string info;
    for (const Record* record : records)
        info += "  " + record->GetInfo();
    return info;
}

template <class Record>
std::string listInfo(const std::string& title, const OwningList<Record>& records)
{
    if (records.IsEmpty())
        return {};
    return "&&&&&&&  " + title + ":  &&&&&&&&&&&&&&&&&&&&&&\r\n" + indentedInfo(records);
}

} // namespace

std::string vuRTxmlBD::GetAttribInfo() const
{
    std::string info = std::string("   ClassName is  ") + GetClassNameA() + "\r\n";
    for (const AttributeRow& row : attributes_)
        info += std::visit(Print{*this, string2upper(row.name)}, row.field);
    return info;
}

std::string vuRTxmlBD::GetInfo() const
{
    return Text.empty() ? GetAttribInfo() : GetAttribInfo() + "\r\n Text : " + Text + "\r\n";
}

std::string vuTabIed::GetInfo() const
{
    return GetAttribInfo() + listInfo("LDList", CfgLDList) + listInfo("CfgLNList", CfgLNList) +
           listInfo("CfgNamPltList", CfgNamPltList) + listInfo("CfgDataSetList", CfgDataSetList) +
           listInfo("CfgNameEnumList", CfgNameEnumList) + listInfo("CfgClDSList", CfgClDSList) +
           listInfo("CfgSignalList", CfgSignalList) + listInfo("CfgReportList", CfgReportList);
}

std::string vuTabNameEnum::GetInfo() const
{
    return GetAttribInfo() + indentedInfo(CfgEnumContentList);
}

std::string vuTabDataSet::GetInfo() const
{
    return GetAttribInfo() + indentedInfo(CfgSigInPredDSList);
}

std::string vuTabSigInDS::GetInfo() const
{
    return GetAttribInfo() + indentedInfo(Elements);
}

std::string vuTabCl_DS::GetInfo() const
{
    return "UserDS : IdClDS=" + std::to_string(IdClDS) + "\r\n" + GetAttribInfo() + " DataSet Content:\r\n" +
           indentedInfo(CfgUDSSignalList);
}

std::string vuTabDSSignal::GetInfo() const
{
    return "  " + ProtName + "  " + std::to_string(IdSign) + "\r\n" + indentedInfo(Elements);
}

std::string vuTabMMSProtInfo::GetInfo() const
{
    return vuRTxmlBD::GetInfo() + NegParCBBs.GetInfo() + ServicesSuppCall.GetInfo();
}

std::string vuServiceBaseWyl::GetInfo() const
{
    return ElementName + "\r\n" + vuRTxmlBD::GetInfo();
}

std::string vuServiceSettings::GetAttribInfo() const
{
    std::string info = vuRTxmlBD::GetAttribInfo();
    for (const SettingRow& row : settings_)
        info += attributeLine(row.name, (this->*row.setting).GetStrValue());
    return info;
}

std::string vuSettingGroups::GetInfo() const
{
    return vuServiceBaseWyl::GetInfo() + indentedInfo(ServiceList);
}

std::string vuServices::GetInfo() const
{
    return vuServiceBaseWyl::GetInfo() + indentedInfo(ServiceList);
}
