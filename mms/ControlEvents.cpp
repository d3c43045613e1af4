// What the device says about a command, and the status that follows from it.

#include "core/FormatText.h"
#include "mms/CommandRefusals.h"
#include "mms/Control.h"
#include "mms/MmsNames.h"

#include <algorithm>

namespace {

using S = CommandStatus;

struct Transition {
    WriteResult result;
    CommandStatus from;
    CommandStatus to;
    const char* line = ""; ///< For the IED log; the reference follows one that ends in a blank.
};

// clang-format off
constexpr Transition Transitions[] = {
    {WriteResult::Accepted,      S::SelectSent,              S::SelectAccepted},
    {WriteResult::Accepted,      S::OperSent,                S::OperAccepted},
    {WriteResult::Refused,       S::SelectSent,              S::SelectRefused,           "Put from IfExCmd "},
    {WriteResult::Refused,       S::cstRecvInfoRepAfterSBO,  S::SelectRefused,           "Put from IfExCmd "},
    {WriteResult::Refused,       S::OperSent,                S::OperRefused},
    {WriteResult::Refused,       S::cstRecvInfoRepAfterOper, S::OperRefused},
    {WriteResult::LastApplError, S::SelectSent,              S::cstRecvInfoRepAfterSBO,  "New Cmd Status = cstRecvInfoRepAfterSBO"},
    {WriteResult::LastApplError, S::OperSent,                S::cstRecvInfoRepAfterOper, "New Cmd Status = cstRecvInfoRepAfterOper"},
    {WriteResult::LastApplError, S::AwaitingTermination,     S::cstRecvTermminus,        "New Cmd Status =cstRecvTermminus"},
    {WriteResult::Termination,   S::AwaitingTermination,     S::Terminated},
    {WriteResult::Termination,   S::cstRecvTermminus,        S::cstRecvTermminus},
};
// clang-format on

/// Null when the result does not move a command in that status.
const Transition* transitionOf(WriteResult result, CommandStatus from)
{
    const auto* found = std::find_if(std::begin(Transitions), std::end(Transitions),
                                     [&](const Transition& row) { return row.result == result && row.from == from; });
    return found == std::end(Transitions) ? nullptr : found;
}

/// A report names only the object, so it may be about an earlier command; an answer is matched to its request.
bool isReport(WriteResult result)
{
    return result == WriteResult::LastApplError || result == WriteResult::Termination;
}

constexpr int WrongKind = -1;
constexpr int Incomplete = -2;

/// 0 when the structure begins with components of these kinds.
int checkComponents(const Data& structure, std::initializer_list<Data_PR> kinds)
{
    const auto components = itemsOf(*structure.choice.structure);
    size_t i = 0;
    for (const Data_PR kind : kinds) {
        if (i == components.size())
            return Incomplete;
        if (components[i++].present != kind)
            return WrongKind;
    }
    return 0;
}

/// Seconds and fraction: the quality byte that follows tells nothing of which command it is.
constexpr size_t InstantBytes = 7;

/// Whether an echo of the Oper carries the running command's own ctlNum or T, wherever it stands: a device that
/// leaves out a component ahead of them, such as origin or operTm, moves them.
bool carriesOwnIdentity(const CmdDesc& command, const Data* echo)
{
    if (!echo || echo->present != Data_PR_structure)
        return false;
    const MyBufValueC* own = command.COList.ObjectOf(command.DOI.item + "$" + command.OperName + "$T");
    std::string_view ownInstant;
    if (own && own->Size() >= static_cast<int>(InstantBytes))
        ownInstant = std::string_view(reinterpret_cast<const char*>(own->RawBytes()), InstantBytes);
    const auto isOwn = [&](const Data& component) {
        if (component.present == Data_PR_unsigned)
            return component.choice.Unsigned == command.Number();
        return component.present == Data_PR_utc_time && !ownInstant.empty() &&
               textOf(component.choice.utc_time).substr(0, InstantBytes) == ownInstant;
    };
    const auto components = itemsOf(*echo->choice.structure);
    return std::any_of(components.begin(), components.end(), isOwn);
}

bool isAboutEarlierCommand(const CmdDesc& command, std::optional<uint8_t> ctlNum, const Data* echo)
{
    if (!ctlNum && carriesOwnIdentity(command, echo))
        return false;
    if (!command.IsOfEarlierCommand(ctlNum))
        return false;
    if (!ctlNum)
        command.Ied.logRepeatableError(
            "IfExCmd", "A report of " + command.DOI.text() +
                           " is taken for one of a command that timed out: it gives neither a ctlNum where the "
                           "device's model has it nor the running command's ctlNum or T, so that command may go "
                           "unanswered");
    return true;
}

} // namespace

void IfExCmd(const std::string& reference, WriteResult result, vuIedRT& ied, std::optional<uint8_t> ctlNum,
             const Data* echo)
{
    CmdDesc* command = ied.CommandOf(reference);
    if (!command)
        return;
    const QOptex::Guard guard(ied.CommandLock);
    ied.Put2Log(formatText("IfExCmd: %s  WriteResult=%d CmdStat= %d", reference.c_str(), static_cast<int>(result),
                           static_cast<int>(command->Status)));
    const Transition* transition = transitionOf(result, command->Status);
    if (!transition || (isReport(result) && isAboutEarlierCommand(*command, ctlNum, echo)))
        return;
    command->SetStatCmd(transition->to);
    if (const std::string line = transition->line; !line.empty())
        ied.Put2Log(line.back() == ' ' ? line + reference : line);
    CallFunCmd(*command, false);
}

void takeSelectRead(CmdDesc& command, bool selected)
{
    const QOptex::Guard guard(command.Ied.CommandLock);
    const bool awaited = command.Status == S::SelectSent;
    if (awaited)
        command.SetStatCmd(selected ? S::SelectAccepted : S::SelectRefused);
    if (awaited && !selected)
        tellDeviceRefusal(command.Ied, command.DOI.text(), "the read of its " + command.SBOName + " gave no selection");
    CallFunCmd(command, !awaited);
}

void CmdDesc::ErrorHandling(const ElemReq4Cfg& request, const std::string& answer)
{
    const QOptex::Guard guard(Ied.CommandLock);
    if (!isAwaitedByCommand(request))
        return;
    tellRequestRefusal(*this, answer);
    if (const Transition* refusal = transitionOf(WriteResult::Refused, Status))
        SetStatCmd(refusal->to);
    CallFunCmd(*this, true);
}

int ParseLastApplError(const AccessResult& result, vuIedRT& ied)
{
    enum Component { CntrlObj, Error, Origin, CtlNum, AddCause };
    const Data* error = dataOf(result, Data_PR_structure);
    if (!error)
        return WrongKind;
    if (const int flaw = checkComponents(
            *error, {Data_PR_visible_string, Data_PR_integer, Data_PR_structure, Data_PR_unsigned, Data_PR_integer}))
        return flaw;
    const auto components = itemsOf(*error->choice.structure);
    if (const int flaw = checkComponents(components[Origin], {Data_PR_integer, Data_PR_octet_string}))
        return flaw;

    const std::string object(textOf(components[CntrlObj].choice.visible_string));
    const auto ctlNum = static_cast<uint8_t>(components[CtlNum].choice.Unsigned);
    const auto number = [](const Data& data) { return static_cast<int>(data.choice.integer); };
    ied.Put2Log(formatText("ParseLastApplError:CntrlObj=%s Error=%d  orCat=%i, ctlNum=%u, AddCause=%i ", object.c_str(),
                           number(components[Error]), number(itemsOf(*components[Origin].choice.structure)[0]),
                           unsigned{ctlNum}, number(components[AddCause])));
    if (!ObjectRef::parse(object))
        return Incomplete;
    const CmdDesc* command = ied.CommandOf(object);
    tellDeviceRefusal(ied, command ? command->DOI.text() : object, addCauseText(components[AddCause].choice.integer));
    IfExCmd(object, WriteResult::LastApplError, ied, ctlNum);
    return 0;
}
