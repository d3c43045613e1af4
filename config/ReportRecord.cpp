#include "config/ReportRecord.h"

#include "core/ObjectRef.h"

constexpr AttributeRow vuSelRepByIdIedDesc[] = {
    {"IdRep", &vuSelRepByIdIed::IdRep},
    {"IdLN", &vuSelRepByIdIed::IdLN},
    {"Reportname", &vuSelRepByIdIed::Reportname},
    {"RptEnabled", &vuSelRepByIdIed::RptEnabled},
    {"Buffered", &vuSelRepByIdIed::Buffered},
    {"Repmax", &vuSelRepByIdIed::Repmax},
    {"DataSetname", &vuSelRepByIdIed::DataSetname},
    {"ReportPref", &vuSelRepByIdIed::ReportPref},
    {"RptID", &vuSelRepByIdIed::RptID},
    {"confRev", &vuSelRepByIdIed::confRev},
    {"OptFields", &vuSelRepByIdIed::OptFields, AttributeRow::Number::Whole},
    {"TrgOps", &vuSelRepByIdIed::TrgOps, AttributeRow::Number::Whole},
    {"IntgPd", &vuSelRepByIdIed::IntgPd, AttributeRow::Number::Whole},
    {"BufTime", &vuSelRepByIdIed::BufTime, AttributeRow::Number::Whole},
    {"PoolTm", &vuSelRepByIdIed::PoolTm},
    {"ExtRedundancy", &vuSelRepByIdIed::ExtRedundancy},
};

vuSelRepByIdIed::vuSelRepByIdIed(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::Report, vuSelRepByIdIedDesc) {}

std::string vuSelRepByIdIed::GetBaseRepName() const
{
    return ReportPref + reportInfix(Buffered) + Reportname;
}

std::string vuSelRepByIdIed::GetRepDomain() const
{
    const auto node = ObjectRef::parse(ReportPref);
    return node ? node->domain : std::string();
}

std::string vuSelRepByIdIed::GetRepLN() const
{
    const auto node = ObjectRef::parse(ReportPref);
    return node ? node->item : std::string();
}

std::string vuSelRepByIdIed::GetRepItem(int instance) const
{
    if (instance < 1 || instance > Repmax || !ObjectRef::parse(ReportPref))
        return {};
    return GetRepLN() + reportInfix(Buffered) + Reportname + (instance <= 9 ? "0" : "") + std::to_string(instance);
}

std::string vuSelRepByIdIed::GetRepFullName(int instance) const
{
    const std::string item = GetRepItem(instance);
    return item.empty() ? item : ObjectRef{GetRepDomain(), item}.text();
}
