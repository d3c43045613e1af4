#include "tools/ied/station/Control.h"

#include "tools/ied/station/Station.h"

namespace sim {
namespace {

constexpr int DefaultSboTimeoutMs = 30000;
constexpr const char* LastApplError = "/LastApplError";

Value commandStructure(const ControlOptions& options, bool withCheck)
{
    std::vector<std::pair<std::string, Value>> all = {
        {"ctlVal", options.ctlVal},
        {"origin", Value::record({{"orCat", Value::integer(0, 8)}, {"orIdent", Value::octetString({})}})},
        {"ctlNum", Value::unsignedInteger(0, 8)},
        {"T", Value::utcTime({})},
        {"Test", false},
    };
    if (options.operTm)
        all.insert(all.begin() + 1, {"operTm", Value::utcTime({})});
    if (withCheck)
        all.emplace_back("Check", Value::bitMask(0, 2));
    return Value::record(std::move(all));
}

Value controlObject(const ControlOptions& options)
{
    const auto selectsBy = [&](Selection selection, ControlModel usualFor) {
        return options.selection == selection ||
               (options.selection == Selection::AsTheModelSays && options.model == usualFor);
    };
    std::vector<std::pair<std::string, Value>> all;
    if (selectsBy(Selection::Sbo, ControlModel::Select))
        all.emplace_back("SBO", Value::visibleString("", -129));
    if (selectsBy(Selection::SbOw, ControlModel::SelectEnhanced))
        all.emplace_back("SBOw", commandStructure(options, true));
    all.emplace_back("Oper", commandStructure(options, true));
    if (all.size() > 1)
        all.emplace_back("Cancel", commandStructure(options, false));
    return Value::record(std::move(all));
}

} // namespace

Control::Control(Station& station, const std::string& reference, const ControlOptions& options)
    : m_station(station), m_reference(station.model.fullName(reference)),
      m_status(options.status.empty() ? nullptr : &station.model.get(options.status))
{
    const std::size_t constraint = m_reference.find("$CO$");
    if (constraint == m_reference.npos)
        throw std::invalid_argument(m_reference + " is not under CO");
    const std::string configuration = std::string(m_reference).replace(constraint, 4, "$CF$");
    m_ctlModel = &station.model.add(configuration + "$ctlModel", Value::integer(static_cast<int>(options.model), 8));
    m_sboTimeout = &station.model.add(configuration + "$sboTimeout", Value::unsignedInteger(DefaultSboTimeoutMs));
    station.model.add(m_reference, controlObject(options)).control = this;
}

bool Control::isSelected() const
{
    return m_selector && Clock::now() - m_selectedAt < std::chrono::milliseconds(m_sboTimeout->own.number);
}

void Control::grantSelection(Peer& peer, std::optional<Value> value)
{
    m_selector = &peer;
    m_selectedAt = Clock::now();
    m_selectedWith = std::move(value);
}

AccessResult Control::select(Peer& peer)
{
    if (m_outcome == ControlOutcome::RefuseSelectPlainly)
        return AccessError::AccessDenied;
    if (m_outcome == ControlOutcome::RefuseSelect || !needsSelection() || isSelected())
        return Value("");
    grantSelection(peer, std::nullopt);
    return Value(m_reference + "$SBO");
}

WriteResult Control::write(Peer& peer, const Variable& service, const Value& value)
{
    if (service.name() == "SBO")
        return AccessError::AccessDenied;
    Command command{&peer, service.reference, service.read()};
    command.value.assign(value);
    if (service.name() == "SBOw")
        return selectWithValue(command);
    return service.name() == "Oper" ? operate(command) : cancel(command);
}

WriteResult Control::selectWithValue(const Command& command)
{
    if (!needsSelection())
        return refuse(command, AddCause::NotSupported);
    if (isSelected())
        return refuse(command, AddCause::AlreadySelected);
    if (m_outcome == ControlOutcome::RefuseSelect)
        return refuse(command, AddCause::SelectFailed);
    if (m_outcome == ControlOutcome::RefuseSelectPlainly)
        return AccessError::AccessDenied;
    grantSelection(*command.peer, command.value);
    return {};
}

WriteResult Control::cancel(const Command& command)
{
    if (isSelected() && m_selector != command.peer)
        return refuse(command, AddCause::LockedByOtherClient);
    deselect();
    return {};
}

std::optional<Control::AddCause> Control::consumeSelection(const Command& command)
{
    if (!isSelected())
        return AddCause::NotSelected;
    if (m_selector != command.peer)
        return AddCause::LockedByOtherClient;
    deselect();
    for (const char* name : {"ctlVal", "origin", "ctlNum", "Test"})
        if (m_selectedWith && m_selectedWith->component(name) != command.value.component(name))
            return AddCause::InconsistentParameters;
    return std::nullopt;
}

WriteResult Control::operate(const Command& command)
{
    if (model() == ControlModel::StatusOnly)
        return refuse(command, AddCause::NotSupported);
    if (const auto cause = needsSelection() ? consumeSelection(command) : std::nullopt)
        return refuse(command, *cause);
    if (m_outcome == ControlOutcome::RefuseOper)
        return refuse(command, AddCause::BlockedByInterlocking);
    if (m_outcome == ControlOutcome::RefuseOperPlainly)
        return AccessError::AccessDenied;

    if (m_station.settings.journal)
        m_operations.push_back(command.value.component("ctlVal"));
    m_running = command;
    if (m_outcome != ControlOutcome::NoTermination)
        terminate(m_outcome != ControlOutcome::NegativeTermination);
    return {};
}

void Control::terminate(bool positive)
{
    if (!m_running)
        return;
    const Command command = std::move(*m_running);
    m_running.reset();
    if (positive && !command.value.component("Test").asBool())
        moveStatus(command.value.component("ctlVal"));
    if (!isEnhanced())
        return;
    if (positive)
        command.peer->sendPdu(pdu::informationReport({command.reference}, {command.value}));
    else
        command.peer->sendPdu(pdu::informationReport({LastApplError, command.reference},
                                                     {lastApplError(command, AddCause::TimeLimitOver), command.value}));
}

void Control::moveStatus(const Value& ctlVal)
{
    if (!m_status)
        return;
    const Value type = m_status->read();
    const bool switches = ctlVal.kind == Value::Kind::Boolean && type.kind == Value::Kind::BitString;
    const Value state = switches ? Value::doublePoint(ctlVal.asBool() ? position::On : position::Off)
                                 : type.convert(Value::integer(ctlVal.asInt()));
    if (type.admits(state))
        m_station.change({{m_status->reference, state}});
}

void Control::associationEnded(const Peer& peer)
{
    if (m_selector == &peer)
        deselect();
    if (m_running && m_running->peer == &peer)
        m_running.reset();
}

Value Control::lastApplError(const Command& command, AddCause cause)
{
    constexpr int NoError = 0;
    return Value::structure({command.reference, NoError, command.value.component("origin"),
                             command.value.component("ctlNum"), static_cast<int>(cause)});
}

WriteResult Control::refuse(const Command& command, AddCause cause)
{
    command.peer->sendAheadOfAnswer(pdu::informationReport({LastApplError}, {lastApplError(command, cause)}));
    return AccessError::AccessDenied;
}

} // namespace sim
