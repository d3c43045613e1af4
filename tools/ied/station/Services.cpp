/*
 * Carries out a confirmed request and gives back the answer PDU with its outcome. answer checks
 * that the service is granted and that the request fits the peer's PDU size, dispatch picks the
 * handler, and answer then measures the result. Handlers look names up in one textual form:
 * "domain/item", "/item" for the whole device and "@item" for the association. Reads and writes
 * may reach a control or report block instead of a plain variable.
 */
#include "tools/ied/station/Services.h"

#include "tools/ied/wire/Data.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace sim {

using namespace ber;

Answer Services::answer()
{
    const std::vector<Service>& granted = m_station.settings.services;
    if (std::find(granted.begin(), granted.end(), m_request.service) == granted.end())
        return reject(RejectReason::UnrecognizedService);
    const LargerRequest larger = m_station.settings.largerRequest;
    if (m_request.pdu.size() > m_peer.pduSize() && larger == LargerRequest::Reject)
        return reject(RejectReason::Other);
    if (m_request.pdu.size() > m_peer.pduSize() && larger == LargerRequest::EndConnection) {
        m_peer.close();
        // The empty PDU goes with a connection that has just been closed.
        return {{}, Outcome::Dropped};
    }
    Answer answer = dispatch();
    // The size is known only after the service has run, so a write keeps its effect even if its
    // answer is replaced by an error. LargerRequest::Serve lifts the limit for answers too.
    return answer.first.size() <= m_peer.pduSize() || larger == LargerRequest::Serve ? answer : fail(error::PduSize);
}

Answer Services::dispatch()
{
    switch (m_request.service) {
    case Service::Status:
        return succeed({integer(field(0), 0), integer(field(1), 0)});
    case Service::Identify:
        return succeed({text(field(0), "Simulated"), text(field(1), "simied"), text(field(2), "1.0")});
    case Service::GetNameList:
        return nameList();
    case Service::Read:
        return read();
    case Service::Write:
        return write();
    case Service::GetVariableAccessAttributes:
        return describeVariable();
    case Service::DefineNamedVariableList:
        return defineDataSet();
    case Service::GetNamedVariableListAttributes:
        return describeDataSet();
    case Service::DeleteNamedVariableList:
        return deleteDataSets();
    case Service::FileDirectory:
        return listFiles();
    case Service::FileOpen:
        return openFile();
    case Service::FileRead:
        return readFile();
    case Service::FileClose:
        return closeFile();
    default:
        return reject(RejectReason::UnrecognizedService);
    }
}

std::size_t Services::room() const
{
    constexpr std::size_t Envelope = 32;
    // The maximum keeps the unsigned subtraction from wrapping: a pduSize of 20 gives 33 - 32 = 1.
    return std::max(m_peer.pduSize(), Envelope + 1) - Envelope;
}

std::string Services::scopePrefix() const
{
    // Names are stored with this prefix, and page strips it again before they go out.
    if (m_request.scope == Scope::Association)
        return "@";
    return m_request.scope == Scope::Domain ? m_request.domain + "/" : "/";
}

template <typename Map>
Answer Services::page(const Map& sorted, const std::string& prefix) const
{
    std::vector<std::string> names;
    std::size_t size = 0;
    const Settings& settings = m_station.settings;
    // After "B" in A, B, C the list resumes at C, or at B again if the setting asks for the
    // continuation to be repeated. Without a continuation it starts just behind the bare prefix.
    auto next = settings.namesRepeatContinuation && !m_request.continueAfter.empty()
                    ? sorted.lower_bound(prefix + m_request.continueAfter)
                    : sorted.upper_bound(prefix + m_request.continueAfter);
    const auto first = sorted.upper_bound(prefix);
    const auto pagesGiven = [&] {
        return static_cast<std::size_t>(std::distance(first, next)) / settings.namesPerPage;
    };
    // For this object class the list starts over once two full pages lie behind: with 100 names
    // per page, a continuation at position 200 gives 200 / 100 = 2 and leads back to the first
    // name.
    if (settings.namesGoRound == m_request.objectClass && pagesGiven() >= 2)
        next = first;
    // The map is sorted, so names with the prefix stand together and the first one without it ends
    // the list.
    const auto more = [&] { return next != sorted.end() && startsWith(next->first, prefix); };
    for (; more() && names.size() < settings.namesPerPage; ++next) {
        std::string name = next->first.substr(prefix.size());
        size += text(VisibleString, name).size();
        // The first name is taken whatever its size, so that each page with names left moves the
        // client forward.
        if (size > room() && !names.empty())
            break;
        names.push_back(std::move(name));
    }
    // more() is asked after the loop and so tells whether names remain behind this page.
    return {pdu::nameListResponse(m_request.invokeId, names, more()), Outcome::Success};
}

Answer Services::nameList() const
{
    const Model& model = m_station.model;
    // An unknown domain is an error, whereas an object class that is not kept here gives an empty
    // list.
    if (m_request.scope == Scope::Domain && !model.domains().count(m_request.domain))
        return fail(error::NonExistent);
    if (m_request.objectClass == ObjectClass::Domain && m_request.scope == Scope::Vmd)
        return page(model.domains(), "");
    if (m_request.objectClass == ObjectClass::NamedVariable)
        return page(model.variables(), scopePrefix());
    if (m_request.objectClass == ObjectClass::NamedVariableList)
        return page(dataSetsFor(scopePrefix()), scopePrefix());
    return {pdu::nameListResponse(m_request.invokeId, {}), Outcome::Success};
}

std::optional<std::vector<std::string>> Services::accessedNames() const
{
    // Names given in the request are used as they are; otherwise the data set supplies them. An
    // empty result means that there is no such data set.
    if (m_request.dataSet.empty())
        return m_request.names;
    if (const auto dataSet = m_station.findDataSet(m_request.dataSet, &m_peer))
        return dataSet->memberNames();
    return std::nullopt;
}

Answer Services::read()
{
    const auto names = accessedNames();
    if (!names)
        return fail(error::NonExistent);
    std::vector<AccessResult> results;
    bool failed = false;
    for (const std::string& name : *names) {
        const Variable* variable = m_station.model.find(name);
        // Reading SBO below a control is no plain read: it tries to select the control for this
        // peer.
        const bool selects = variable && variable->name() == "SBO" && variable->parent && variable->parent->control;
        if (!variable)
            results.emplace_back(AccessError::NonExistent);
        else
            results.push_back(selects ? variable->parent->control->select(m_peer) : variable->read());
        const Value* value = std::get_if<Value>(&results.back());
        // A refused selection comes back as a value with no octets. It is sent as a successful
        // read but counted as a failure in the outcome.
        failed = failed || !value || (selects && value->octets.empty());
    }
    Bytes specification;
    if (m_request.specificationWithResult)
        specification = element(group(0), m_request.dataSet.empty() ? element(group(0), encodeVariables(*names))
                                                                    : element(group(1), encodeName(m_request.dataSet)));
    return {pdu::readResponse(m_request.invokeId, results, specification),
            failed ? Outcome::Failure : Outcome::Success};
}

Answer Services::write()
{
    const auto names = accessedNames();
    if (!names)
        return fail(error::NonExistent);
    // Checked before the first write, so a mismatch changes nothing.
    if (names->size() != m_request.values.size())
        return reject(RejectReason::InvalidArgument);
    std::vector<WriteResult> results;
    bool failed = false;
    for (std::size_t i = 0; i < names->size(); ++i) {
        // Each value stands by itself: one that is refused neither stops the later writes nor
        // undoes the earlier ones. An empty result means success.
        results.push_back(writeVariable((*names)[i], m_request.values[i]));
        failed = failed || results.back();
    }
    return {pdu::writeResponse(m_request.invokeId, results), failed ? Outcome::Failure : Outcome::Success};
}

WriteResult Services::writeVariable(const std::string& name, const Value& value)
{
    static const std::set<std::string> writable = {"CF", "DC", "SE", "SP", "SV"};
    Variable* variable = m_station.model.find(name);
    if (!variable)
        return AccessError::NonExistent;
    if (variable->readOnly || !variable->parent)
        return AccessError::AccessDenied;
    // The type is checked before anything is handed on, so blocks and controls receive values that
    // the variable admits.
    if (!variable->read().admits(value))
        return AccessError::TypeInconsistent;
    // Report blocks and controls decide for themselves what may be written. The list of functional
    // constraints applies to the other variables, so one under MX is refused.
    if (ReportBlock* block = variable->parent->block)
        return block->write(m_peer, *variable, value);
    if (Control* control = variable->parent->control)
        return control->write(m_peer, *variable, value);
    if (!writable.count(variable->functionalConstraint()))
        return AccessError::AccessDenied;
    variable->write(value);
    return {};
}

Answer Services::describeVariable() const
{
    const Variable* variable = m_station.model.find(m_request.name());
    if (!variable)
        return fail(error::NonExistent);
    // The current value serves as the pattern for the type.
    return {pdu::typeResponse(m_request.invokeId, variable->read()), Outcome::Success};
}

} // namespace sim
