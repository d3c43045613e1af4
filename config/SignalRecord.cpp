#include "config/SignalRecord.h"

constexpr AttributeRow vuTabAddAlarmDesc[] = {
    {"IdAddAlarm", &vuTabAddAlarm::IdAddAlarm}, {"IdSign", &vuTabAddAlarm::IdSign},
    {"OnValue", &vuTabAddAlarm::OnValue},       {"Field1", &vuTabAddAlarm::Field1},
    {"Field2", &vuTabAddAlarm::Field2},         {"Field3", &vuTabAddAlarm::Field3},
};

vuTabAddAlarm::vuTabAddAlarm(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::Base, vuTabAddAlarmDesc) {}

constexpr AttributeRow vuTabSignalDesc[] = {
    {"IdSign", &vuTabSignal::IdSign},
    {"IdIed", &vuTabSignal::IdIed},
    {"IdFC", &vuTabSignal::IdFC},
    {"ProtName", &vuTabSignal::ProtName},
    {"ctlModel", &vuTabSignal::ctlModel},
    {"ObDesc", &vuTabSignal::ObDesc},
    {"ProtInfo", &vuTabSignal::ProtInfo},
    {"sFC", &vuTabSignal::sFC},
    {"InformationType", &vuTabSignal::InformationType},
    {"CommandAssigment", &vuTabSignal::CommandAssigment},
    {"CmdAssDesc", &vuTabSignal::CmdAssDesc},
    {"CDC", &vuTabSignal::CDC},
    {"Use", &vuTabSignal::Use},
    {"ReadOnly", &vuTabSignal::ReadOnly},
    {"DataSetMask", &vuTabSignal::DataSetMask},
    {"IdEnum", &vuTabSignal::IdEnum},
    {"IdFeedBack", &vuTabSignal::IdFeedBack},
    {"UserDataSetMask", &vuTabSignal::UserDataSetMask},
    {"sGUID", &vuTabSignal::sGUID},
    {"Check", &vuTabSignal::Check},
    {"Tag", &vuTabSignal::Tag},
    {"TagTypeInt", &vuTabSignal::TagTypeInt},
    {"UseScada", &vuTabSignal::UseScada},
    {"MsgNr", &vuTabSignal::MsgNr},
    {"MessErr", &vuTabSignal::MessErr},
    {"PointOfErr", &vuTabSignal::PointOfErr},
    {"CfgAddAlarmList", &vuTabSignal::CfgAddAlarmList},
    {"Field1", &vuTabSignal::Field1},
    {"Class", &vuTabSignal::Class},
    {"KivObTyp", &vuTabSignal::KivObTyp},
    {"TagNum", &vuTabSignal::TagNum},
    {"sDataSetMask", &vuTabSignal::sDataSetMask},
    {"sUserDataSetMask", &vuTabSignal::sUserDataSetMask},
    {"DOorDA", &vuTabSignal::DOorDA},
    {"IdxDump", &vuTabSignal::IdxDump},
};

vuTabSignal::vuTabSignal(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::Signal, vuTabSignalDesc) {}

int vuTabSignal::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgAddAlarm")
        addChild(CfgAddAlarmList, child);
    return 1;
}

std::string vuTabSignal::GetFullProtName(std::string_view prefix) const
{
    return std::string(prefix) + ProtName;
}
