/*
 * Matches the results of reads and writes, by their order, to the variables named in the request,
 * and brings the values into the object model. Both parsers first place all variables, then
 * release held values that are about to change, and only then store. Reads end in deliverAnswer,
 * which also keeps the poll's count of awaited reads; writes pass each outcome on to the report
 * control block or the command concerned. StatusLock is not taken here.
 */
#include "mms/ReadWrite.h"

#include "mms/CommandRefusals.h"
#include "mms/Control.h"
#include "mms/ErrorTexts.h"
#include "mms/HeldValues.h"
#include "mms/MmsNames.h"
#include "mms/PollArrival.h"
#include "mms/RequestText.h"
#include "mms/ValueStore.h"

#include <algorithm>

namespace {

constexpr int NotPlaced = -1;
constexpr int NotStorable = -2;

// The name is a view into the request, so an entry must not outlive the request it was placed
// from.
struct AskedVariable {
    VariableName name;
    TwoInt position;
};

/// The variables of a request; nothing unless each has a domain-specific name and its result. A variable that is not
/// in the object model has no position.
std::optional<std::vector<AskedVariable>> place(const vuIedRT& ied, const VariableAccessSpecification& access,
                                                size_t results)
{
    if (access.present != VariableAccessSpecification_PR_listOfVariable)
        return std::nullopt;
    std::vector<AskedVariable> variables;
    for (const ListedVariable& variable : itemsOf(access.choice.listOfVariable)) {
        const auto name = domainSpecific(variable);
        // Tested before each addition: with 2 results, the third variable finds two already placed
        // and the whole request fails. Callers that pass SIZE_MAX switch this test off.
        if (!name || variables.size() == results)
            return std::nullopt;
        variables.push_back({*name, ied.Model.Locate(name->domain, name->item)});
    }
    return variables;
}

bool isInModel(const AskedVariable& variable)
{
    return isComplete(variable.position);
}

const char* causeOf(const AskedVariable& variable, const AccessResult& result, Stored stored)
{
    // The order matters: a variable outside the model is also recorded as Refused, so the model
    // has to be asked about before the stored state, or the log would blame the kind of value.
    if (result.present == AccessResult_PR_failure)
        return getStrAccessResultFailure(result.choice.failure);
    if (!isInModel(variable))
        return "the variable is not in the model";
    if (stored == Stored::Refused)
        return "the model cannot take a value of this kind or size (no arrays, no integers wider than 32 bits)";
    return "the value does not match its type";
}

void logUnread(vuIedRT& ied, const AskedVariable& variable, const AccessResult& result, Stored stored)
{
    const VariableName& name = variable.name;
    ied.Put2Log("Error on (Services Read) domainID=" + std::string(name.domain) + " itemID=" + std::string(name.item) +
                " : " + causeOf(variable, result, stored));
}

std::vector<TwoInt> positionsOf(const std::vector<AskedVariable>& variables)
{
    std::vector<TwoInt> positions;
    for (const AskedVariable& variable : variables) {
        if (isInModel(variable))
            positions.push_back(variable.position);
    }
    return positions;
}

void SetWriteError2MyBufValueC(vuIedRT& ied, TwoInt position, long code)
{
    const ItemList& items = *ied.Model.Objects(position.first);
    // Covers the variable itself and all of its components, since a write to a structure fails as
    // a whole. Entries without a buffer are passed over.
    for (int i = position.second, end = items.EndOfComponents(i); i < end; ++i) {
        if (MyBufValueC* buffer = items.Objects(i))
            buffer->AccessError = static_cast<int>(code);
    }
}

void takeWriteFailure(vuIedRT& ied, const ElemReq4Cfg& request, const AskedVariable& variable, long code)
{
    SetWriteError2MyBufValueC(ied, variable.position, code);
    ied.Put2Log("write failure : ld=" + std::string(variable.name.domain) + " Obj=" + std::string(variable.name.item) +
                " cause= " + SDataAccessErr(code));
    // The command is told the reason before IfExCmd reports the refused write to it.
    if (isAwaitedByCommand(request)) {
        tellRequestRefusal(*request.Command,
                           "the write of its " + GetLastVar(variable.name.item) + " failed, " + SDataAccessErr(code));
        IfExCmd(variable.name.text(), WriteResult::Refused, ied);
    }
    ied.Put2Log(SDataAccessErr(code));
}

/// An answer that lacks results cannot tell which variable a result is for. It costs its own values, and no more.
int takeShortPollAnswer(const ElemReq4Cfg& request, size_t variables, size_t results, vuIedRT& ied)
{
    ied.Put2Log("Error on (Services Read): " + std::to_string(results) + " results for the " +
                std::to_string(variables) + " variables of " + requestText(request) + "; none is taken");
    // Goes the way of a refused read, so that the members turn doubtful and the poll does not go
    // on waiting for this answer.
    return takeRefusedPoll(request, ied);
}

} // namespace

int ParseRead(const ElemReq4Cfg& request, const ReadResponse& response, vuIedRT& ied)
{
    const auto results = itemsOf(response.listOfAccessResult);
    const VariableAccessSpecification& access = request.service().choice.read.variableAccessSpecification;
    // No limit on the results here, so that a bad name and a short answer can be told apart: the
    // first always gives NotPlaced, the second is tolerated for a poll.
    const auto variables = place(ied, access, SIZE_MAX);
    if (!variables)
        return NotPlaced;
    // Only a shortage counts. Results beyond the last variable are not looked at.
    if (variables->size() > results.size())
        return request.PolledSet ? takeShortPollAnswer(request, variables->size(), results.size(), ied) : NotPlaced;

    // A variable that brought nothing that can be taken is delivered too, for its tags to show that they are doubtful.
    const std::vector<TwoInt> answered = positionsOf(*variables);
    // Has to come before the first storeReceived, as it sends out held values that the new ones
    // would overwrite. All variables of the answer share this one arrival.
    const uint64_t arrival = arrivalOfAnswer(ied, request, answered);
    int failed = 0;
    for (size_t i = 0; i < variables->size(); ++i) {
        const AskedVariable& variable = (*variables)[i];
        const Stored stored =
            isInModel(variable) ? storeReceived(ied, variable.position, results[i], arrival) : Stored::Refused;
        // Anything short of Whole counts as failed, but the loop goes on: of 5 variables with 2
        // failures, the other 3 are still stored and the result is 2.
        if (stored != Stored::Whole) {
            ++failed;
            logUnread(ied, variable, results[i], stored);
        }
        // The only read that a command makes is its select, which an empty text refuses.
        if (isAwaitedByCommand(request))
            takeSelectRead(*request.Command,
                           stored == Stored::Whole && ied.Model.BufferAt(variable.position)->Size() > 0);
    }
    if (ied.GetStatus() == IedRun)
        deliverAnswer(ied, request, answered);
    return failed;
}

int takeRefusedPoll(const ElemReq4Cfg& request, vuIedRT& ied)
{
    // Stored in place of a real result for each variable, so a refusal takes the same path through
    // storeReceived as an answer does.
    const AccessResult noValue{};
    const auto variables = place(ied, request.service().choice.read.variableAccessSpecification, SIZE_MAX);
    const std::vector<TwoInt> refused = variables ? positionsOf(*variables) : std::vector<TwoInt>();
    if (variables) {
        const uint64_t arrival = arrivalOfAnswer(ied, request, refused);
        for (const TwoInt position : refused)
            storeReceived(ied, position, noValue, arrival);
    }
    // Called even when nothing could be placed. The empty list delivers no variable, but the poll
    // still counts this read off.
    deliverAnswer(ied, request, refused);
    return variables ? static_cast<int>(variables->size()) : 0;
}

int ParseWrite(const ElemReq4Cfg& request, const WriteResponse& response, vuIedRT& ied)
{
    const WriteRequest& asked = request.service().choice.write;
    const auto outcomes = itemsOf(response);
    // Stricter than for a read: every variable needs an outcome and a place in the model before
    // anything is stored. takeWriteFailure relies on this when it uses the position unchecked.
    const auto variables = place(ied, asked.variableAccessSpecification, outcomes.size());
    if (!variables || !std::all_of(variables->begin(), variables->end(), isInModel))
        return NotPlaced;
    if (!ied.Held.empty())
        releaseHeldValuesOver(ied, positionsOf(*variables));

    for (size_t i = 0; i < variables->size(); ++i) {
        const AskedVariable& variable = (*variables)[i];
        const bool refused = outcomes[i].present != WriteOutcome_PR_success;
        // Noted for accepted writes too, so that a success clears an earlier refusal of the same
        // block.
        if (vuRepCtrlRT* block = ied.BlockOfAttribute(variable.name.domain, variable.name.item))
            block->LastWriteRefused = refused;
        if (refused) {
            takeWriteFailure(ied, request, variable, outcomes[i].choice.failure);
            continue;
        }
        // The response carries outcomes only, so the value is taken from the request, at the same
        // index. A value that the model refuses ends the loop at once, and later outcomes are not
        // handled.
        if (storeWritten(ied, variable.position, itemsOf(asked.listOfData)[i]) == Stored::Refused)
            return NotStorable;
        if (isAwaitedByCommand(request))
            IfExCmd(variable.name.text(), WriteResult::Accepted, ied);
    }
    return 0;
}
