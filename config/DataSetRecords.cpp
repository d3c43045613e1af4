#include "config/DataSetRecords.h"

namespace {

template <class Member>
void appendElements(const OwningList<Member>& members, ObjectList<vuSigDAElem>& out)
{
    for (const Member* member : members) {
        for (vuSigDAElem* element : member->Elements)
            out.AddObject(element->NameDAI, element);
    }
}

} // namespace

constexpr AttributeRow vuSigDAElemDesc[] = {
    {"IdDAI", &vuSigDAElem::IdDAI},     {"IdDSsig", &vuSigDAElem::IdDSsig},   {"IdxDump", &vuSigDAElem::IdxDump},
    {"NameDAI", &vuSigDAElem::NameDAI}, {"StrT", &vuSigDAElem::StrT},         {"StrQ", &vuSigDAElem::StrQ},
    {"ObDesc", &vuSigDAElem::ObDesc},   {"ProtInfo", &vuSigDAElem::ProtInfo}, {"sFC", &vuSigDAElem::sFC},
    {"IdFC", &vuSigDAElem::IdFC},
};

vuSigDAElem::vuSigDAElem(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::SigDAElem, vuSigDAElemDesc) {}

constexpr AttributeRow vuTabSigInDSDesc[] = {
    {"IdDSsig", &vuTabSigInDS::IdDSsig},
    {"IdDatSet", &vuTabSigInDS::IdDatSet},
    {"Signame", &vuTabSigInDS::Signame},
};

vuTabSigInDS::vuTabSigInDS(vuRTxmlBD* parent) : DataSetMember(parent, RecordClass::SigInDS, vuTabSigInDSDesc) {}

int vuTabSigInDS::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgSigDAElem")
        addChild(Elements, child);
    return 1;
}

constexpr AttributeRow vuTabDSSignalDesc[] = {
    {"ProtName", &vuTabDSSignal::ProtName},
    {"IdSign", &vuTabDSSignal::IdSign},
};

vuTabDSSignal::vuTabDSSignal(vuRTxmlBD* parent) : DataSetMember(parent, RecordClass::DSSignal, vuTabDSSignalDesc) {}

int vuTabDSSignal::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgSigDaiInUds")
        addChild(Elements, child);
    return 1;
}

constexpr AttributeRow vuTabDataSetDesc[] = {
    {"IdDataSet", &vuTabDataSet::IdDataSet},
    {"IdIed", &vuTabDataSet::IdIed},
    {"IdLN", &vuTabDataSet::IdLN},
    {"LocNum", &vuTabDataSet::LocNum},
    {"LDname", &vuTabDataSet::LDname},
    {"LNname", &vuTabDataSet::LNname},
    {"DataSetname", &vuTabDataSet::DataSetname},
    {"Reportname", &vuTabDataSet::Reportname},
    {"buffered", &vuTabDataSet::buffered},
    {"TrgOps6", &vuTabDataSet::TrgOps6},
    {"OptFields10", &vuTabDataSet::OptFields10},
    {"BufTm", &vuTabDataSet::BufTm},
    {"IntgPd", &vuTabDataSet::IntgPd},
    {"poolTm", &vuTabDataSet::poolTm},
    {"unusedRep", &vuTabDataSet::unusedRep},
    {"CfgSigInPredDSList", &vuTabDataSet::CfgSigInPredDSList},
};

vuTabDataSet::vuTabDataSet(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::DataSet, vuTabDataSetDesc) {}

int vuTabDataSet::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgSigInPredDS")
        addChild(CfgSigInPredDSList, child);
    return 1;
}

std::string vuTabDataSet::GetFullRepName() const
{
    if (LDname.empty() || LNname.empty() || Reportname.empty())
        return {};
    return LDname + "/" + LNname + reportInfix(buffered) + Reportname;
}

void vuTabDataSet::GetAllDaiList(ObjectList<vuSigDAElem>& out) const
{
    appendElements(CfgSigInPredDSList, out);
}

constexpr AttributeRow vuTabCl_DSDesc[] = {
    {"IdClDS", &vuTabCl_DS::IdClDS},           {"IdIed", &vuTabCl_DS::IdIed},   {"nameDS", &vuTabCl_DS::nameDS},
    {"buffered", &vuTabCl_DS::buffered},       {"LocNum", &vuTabCl_DS::LocNum}, {"TrgOps6", &vuTabCl_DS::TrgOps6},
    {"OptFields10", &vuTabCl_DS::OptFields10}, {"BufTm", &vuTabCl_DS::BufTm},   {"IntgPd", &vuTabCl_DS::IntgPd},
    {"TypeScope", &vuTabCl_DS::TypeScope},     {"PoolTm", &vuTabCl_DS::PoolTm},
};

vuTabCl_DS::vuTabCl_DS(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::ClientDataSet, vuTabCl_DSDesc) {}

int vuTabCl_DS::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgUDSSignal")
        addChild(CfgUDSSignalList, child);
    return 1;
}

void vuTabCl_DS::GetAllDaiList(ObjectList<vuSigDAElem>& out) const
{
    appendElements(CfgUDSSignalList, out);
}

vuFreeOb::vuFreeOb(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::Base) {}

int vuFreeOb::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgSigInPredDS")
        addChild(CfgSigInPredDSList, child);
    return 1;
}
