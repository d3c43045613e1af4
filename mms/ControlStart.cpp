// The admission of a host write and the first request of its command; this runs on the worker thread.

#include "mms/Binding.h"
#include "mms/CommandRefusals.h"
#include "mms/Control.h"
#include "mms/ControlRequests.h"
#include "mms/UMMSonC.h"

#include <algorithm>

namespace {

constexpr const char* Title = "CheckTag";

bool sendOper(CmdDesc& command, const char* refusalLine)
{
    MmsPduPtr oper = controlWrite(command, command.OperName);
    return oper && queueControlRequest(command, CommandStatus::OperSent, std::move(oper), refusalLine);
}

/// The select is not sent where the Oper that follows could not be.
bool sendSelect(CmdDesc& command, const char* refusalLine)
{
    ElemReq4Cfg oper;
    oper.Pdu = controlWrite(command, command.OperName);
    if (oper.Pdu && !controlRequestFits(command, oper))
        return false;
    const unsigned ways = IsSBO(command.DOI, command.Ied);
    MmsPduPtr select;
    if (ways & SelectByWrite)
        select = controlWrite(command, command.SBOwName);
    else if (ways & SelectByRead)
        select = pduGetReadDomainSpec(command.DOI.domain, command.DOI.item + "$" + command.SBOName);
    return select && queueControlRequest(command, CommandStatus::SelectSent, std::move(select), refusalLine);
}

bool MakeFQuery1(CmdDesc& command)
{
    return sendOper(command, "FunThrCMDDir: Error on Form buffer Send, free MMS");
}

bool MakeFQuery2(CmdDesc& command)
{
    command.Ied.GetBigCountInfo();
    command.Ied.GetBigCountInfo();
    return sendSelect(command, "FunThrCMDSBOwNS: Error on Send for SBOw");
}

bool MakeFQuery3(CmdDesc& command)
{
    return sendOper(command, "FunThrCMDDirEnh: Error on Form buffer Send, free MMS");
}

bool MakeFQuery4(CmdDesc& command)
{
    command.Ied.Put2Log("Start FunThrCMDSBOwEnh");
    return controlWrite(command, command.SBOwName) && sendSelect(command, "FunThrCMDSBOwEnh: Error on Send for SBOw");
}

struct ModelStart {
    ControlModel model;
    unsigned timeOutSeconds;
    bool (*start)(CmdDesc&);
    bool inIedLog;
    const char* announcement;
};

// clang-format off
constexpr ModelStart ModelStarts[] = {
    {ControlModel::DirectNormal,   10, MakeFQuery1, true,  "CMD type=direct_with_normal_security. BEGIN Attemp RunCmd"},
    {ControlModel::SboNormal,      20, MakeFQuery2, false, "CMD type=sbo_with_normal_security. BEGIN Attemp RunCmd"},
    {ControlModel::DirectEnhanced, 10, MakeFQuery3, false, "CMD type=direct_with_enhanced_security. BEGIN Attemp RunCmd"},
    {ControlModel::SboEnhanced,    25, MakeFQuery4, true,  "CMD type=sbo_with_enhanced_security BEGIN Attemp RunCmd"},
};
// clang-format on

bool start(CmdDesc& command, const ModelStart& model, const HostWrite& write)
{
    vuIedRT& ied = command.Ied;
    if (!write.value || !command.CanSend(*write.value)) {
        tellOwnRefusal(ied, command.DOI.text(),
                       write.value ? "its ctlVal cannot hold the value written"
                                   : "the value written is not a whole number");
        return false;
    }
    command.Tag = &write.tag;
    command.CtlValue = *write.value;
    command.StartTime = static_cast<int64_t>(write.time);
    command.TimeOut = model.timeOutSeconds;
    command.SetStatCmd(CommandStatus::Admitted);
    ied.Prt2KivLog(Title, model.announcement);
    if (model.inIedLog)
        ied.Put2Log(model.announcement);
    const bool filled = command.FillCOList();
    if (!filled)
        tellOwnRefusal(ied, command.DOI.text(), "its ctlVal is of a type that cannot be written");
    if (filled && model.start(command))
        return true;
    command.End(); // Nothing went out, so the next write may start it again.
    return false;
}

/// False when the write is to be acknowledged negatively.
bool admit(CmdDesc& command, const HostWrite& write)
{
    vuIedRT& ied = command.Ied;
    const QOptex::Guard model(ied.StatusLock);
    const QOptex::Guard commands(ied.CommandLock);
    if (write.connection != ied.Connection) {
        tellOwnRefusal(ied, command.DOI.text(), "the connection has ended");
        return false;
    }
    if (!command.Unbound.empty()) {
        // An operator who sees no answer cannot tell a command that cannot run from one that is on its way.
        tellOwnRefusal(ied, command.DOI.text(), command.Unbound);
        return false;
    }
    if (command.IsTimedOut(write.time))
        command.Abandon();
    if (command.Status != CommandStatus::Idle) {
        ied.Put2Log("Cmd for " + command.DOI.text() + " don't carry out");
        return true;
    }
    if (command.Busy)
        return false;
    const auto* found = std::find_if(std::begin(ModelStarts), std::end(ModelStarts),
                                     [&](const ModelStart& candidate) { return candidate.model == command.ctlModel; });
    return found != std::end(ModelStarts) && start(command, *found, write);
}

} // namespace

CmdDesc* commandOfTag(const vuIedRT& ied, std::string_view tag_id)
{
    // Only the Oper's ctlVal: a write to Cancel or Test of the same object must not operate it.
    const vuTabSignal* signal = ied.Config.CfgSignalList.ObjectOf(tag_id);
    return signal && signal->IsCmdSignal ? ied.CommandOf(ied.PrefixedName(signal->ProtName)) : nullptr;
}

void logNoControlObject(vuIedRT& ied, std::string_view tag_id)
{
    tellOwnRefusal(ied, std::string(tag_id), "no tag of the line names it as the ctlVal of an Oper");
}

void CheckTag(vuIedRT& ied, const HostWrite& write)
{
    CmdDesc* command = commandOfTag(ied, write.tag_id);
    if (!command && !write.toCommandTag)
        return;
    ied.Prt2KivLog(Title, "Attemp RunCmd");
    if (!command)
        logNoControlObject(ied, write.tag_id);
    if (!command || !admit(*command, write))
        ied.Line->refuseWrite(write.record);
}

bool abandonUnsentCommand(vuIedRT& ied, std::string_view tag_id)
{
    CmdDesc* command = commandOfTag(ied, tag_id);
    if (!command)
        return false;
    const QOptex::Guard commands(ied.CommandLock);
    if (command->Status == CommandStatus::Admitted)
        command->End();
    return command->Status == CommandStatus::Idle;
}
