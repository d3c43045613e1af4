// What each control model does in the status that its command has just reached.

#include "mms/Control.h"
#include "mms/ControlRequests.h"

namespace {

using S = CommandStatus;

enum class Next { Wait, End };

Next answer(const CmdDesc& command, bool positive, Next next)
{
    acknowledge(command, positive);
    return next;
}

Next awaitTermination(CmdDesc& command)
{
    command.SetStatCmd(S::AwaitingTermination);
    return Next::Wait;
}

Next sendOperAfterSelect(CmdDesc& command, const char* refusalLine)
{
    if (command.IsTimedOut(command.Ied.Line->steadyTime())) {
        command.Ied.Put2Log("Cmd for " + command.DOI.text() + " was selected after its time-out");
        return Next::End;
    }
    MmsPduPtr oper = controlWrite(command, "Oper");
    if (oper && queueControlRequest(command, S::OperSent, std::move(oper), refusalLine))
        return Next::Wait;
    return answer(command, false, Next::End);
}

Next FunThrCMDDir(CmdDesc& command)
{
    switch (command.Status) {
    case S::cstRecvInfoRepAfterOper:
        return Next::Wait;
    case S::OperRefused:
        return answer(command, false, Next::End);
    case S::OperAccepted:
        return answer(command, true, Next::End);
    default:
        return Next::End;
    }
}

Next FunThrCMDSBOwNS(CmdDesc& command)
{
    switch (command.Status) {
    case S::cstRecvInfoRepAfterSBO:
    case S::SelectRefused:
    case S::OperRefused:
        return answer(command, false, Next::End);
    case S::SelectAccepted:
        return sendOperAfterSelect(command, "FunThrCMDSBOwNS: Error on Send for SBOw");
    case S::cstRecvInfoRepAfterOper:
        // The refusal of the write that follows belongs to a command that has ended, and is not answered again.
        return answer(command, false, Next::End);
    case S::OperAccepted:
        return answer(command, true, Next::End);
    default:
        return Next::End;
    }
}

Next FunThrCMDDirEnh(CmdDesc& command)
{
    switch (command.Status) {
    case S::cstRecvInfoRepAfterOper:
        return Next::Wait;
    case S::OperRefused:
    case S::cstRecvTermminus:
        return answer(command, false, Next::End);
    case S::OperAccepted:
        return answer(command, true, awaitTermination(command));
    default:
        return Next::End;
    }
}

Next FunThrCMDSBOwEnh(CmdDesc& command)
{
    switch (command.Status) {
    case S::cstRecvInfoRepAfterSBO:
    case S::SelectRefused:
    case S::cstRecvInfoRepAfterOper:
    case S::OperRefused:
    case S::cstRecvTermminus:
        return answer(command, false, Next::End);
    case S::SelectAccepted:
        return sendOperAfterSelect(command, "Error on Form buffer Send, free MMS");
    case S::OperAccepted:
        return awaitTermination(command);
    case S::Terminated:
        return answer(command, true, Next::End);
    default:
        return Next::End;
    }
}

struct Machine {
    ControlModel model;
    Next (*step)(CmdDesc&);
    const char* statusLine; ///< For the IED log, as is the next; null for none.
    const char* endLine;
};

// clang-format off
constexpr Machine Machines[] = {
    {ControlModel::DirectNormal,   FunThrCMDDir,     "FunThrCMDDir: Status=",     "Conclude FunThrCMDDir"},
    {ControlModel::SboNormal,      FunThrCMDSBOwNS,  "FunThrCMDSBOwNS: Status=",  nullptr},
    {ControlModel::DirectEnhanced, FunThrCMDDirEnh,  nullptr,                     "Conclude FunThrCMDDirEnh"},
    {ControlModel::SboEnhanced,    FunThrCMDSBOwEnh, "FunThrCMDSBOwEnh: Status=", "Conclude FunThrCMDSBOwEnh"},
};
// clang-format on

void run(const Machine& machine, CmdDesc& command, bool conclude)
{
    if (machine.statusLine)
        command.Ied.Put2Log(machine.statusLine + Int2Str(static_cast<int>(command.Status)));
    if (machine.step(command) == Next::Wait && !conclude)
        return;
    command.End();
    if (machine.endLine)
        command.Ied.Put2Log(machine.endLine);
}

} // namespace

void CallFunCmd(CmdDesc& command, bool conclude)
{
    for (const Machine& machine : Machines) {
        if (command.Busy && machine.model == command.ctlModel)
            run(machine, command, conclude);
    }
}
