#include "mms/InformationReports.h"

#include "mms/Control.h"
#include "mms/HeldValues.h"
#include "mms/MmsNames.h"
#include "mms/ValueStore.h"

#include <algorithm>

namespace {

constexpr std::string_view LastApplError = "LastApplError";

/// The control number that an echoed Oper carries, where it stands as the object model has it.
std::optional<uint8_t> echoedControlNumber(const ItemList& items, int oper, const AccessResult& result)
{
    const int ctlNum = items.FindComponent(oper, "ctlNum");
    const Data* echo = dataOf(result, Data_PR_structure);
    if (ctlNum < 0 || !echo)
        return std::nullopt;
    size_t component = 0;
    for (int i = oper + 1; i < ctlNum; i = items.EndOfComponents(i))
        ++component;
    const auto components = itemsOf(*echo->choice.structure);
    if (component >= components.size() || components[component].present != Data_PR_unsigned)
        return std::nullopt;
    return static_cast<uint8_t>(components[component].choice.Unsigned);
}

/// A command termination: the Oper as it was carried out or, beside a LastApplError, as it failed. It moves the
/// command whether or not the echo can be stored whole: a device may leave out a component, such as Check. An echo
/// without a control number that can be read moves the running command where it carries that command's own number
/// or time, and otherwise nothing once a command of the object has been abandoned on this connection.
void ParseDomainSpecInfoRepMember(const VariableName& name, const AccessResult& result, bool negative, vuIedRT& ied)
{
    const TwoInt position = ied.Model.Locate(name.domain, name.item);
    if (!isComplete(position))
        return;
    storeReceived(ied, position, result, ied.Model.NewArrival());
    if (result.present != AccessResult_PR_success)
        return;
    const auto number = echoedControlNumber(*ied.Model.Objects(position.first), position.second, result);
    IfExCmd(name.text(), negative ? WriteResult::LastApplError : WriteResult::Termination, ied, number,
            dataOf(result, Data_PR_structure));
}

/// What is held of the named variables goes out before they change.
void releaseOverwritten(const VariableList& list, vuIedRT& ied)
{
    if (ied.Held.empty())
        return;
    std::vector<TwoInt> positions;
    for (const ListedVariable& variable : itemsOf(list)) {
        if (const auto name = domainSpecific(variable))
            positions.push_back(ied.Model.Locate(name->domain, name->item));
    }
    releaseHeldValuesOver(ied, positions);
}

void parseVariables(const VariableList& list, const AccessResultList& resultList, vuIedRT& ied)
{
    const auto variables = itemsOf(list);
    const auto results = itemsOf(resultList);
    releaseOverwritten(list, ied);
    // Wherever the error stands, and even if it cannot be read, no termination beside it passes for a positive one.
    const bool negative = std::any_of(variables.begin(), variables.end(), [](const ListedVariable& variable) {
        return isVmdName(nameOf(variable), LastApplError);
    });
    for (size_t i = 0; i < std::min(variables.size(), results.size()); ++i) {
        if (isVmdName(nameOf(variables[i]), LastApplError))
            ParseLastApplError(results[i], ied);
        else if (const auto name = domainSpecific(variables[i]))
            ParseDomainSpecInfoRepMember(*name, results[i], negative, ied);
    }
}

} // namespace

void ParseInformationRep(const InformationReport& report, vuIedRT& ied)
{
    const VariableAccessSpecification& access = report.variableAccessSpecification;
    const auto results = itemsOf(report.listOfAccessResult);
    if (access.present == VariableAccessSpecification_PR_listOfVariable)
        parseVariables(access.choice.listOfVariable, report.listOfAccessResult, ied);
    else if (!isVmdName(&access.choice.variableListName, LastApplError))
        ParseUnconfirmedEd2(report, ied);
    else if (!results.empty())
        ParseLastApplError(results[0], ied);
}
