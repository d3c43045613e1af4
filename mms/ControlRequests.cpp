#include "mms/ControlRequests.h"

#include "core/FormatText.h"
#include "mms/Control.h"
#include "mms/DataValues.h"
#include "mms/RequestSize.h"
#include "mms/RequestText.h"
#include "mms/UMMSonC.h"

namespace {

bool MakeDataFromDesc(const OwningList<MyBufValueC>& values, int& index, Data& data);

bool MakeDataAsStruct(const std::string& parent, int& index, const OwningList<MyBufValueC>& values,
                      DataList& components)
{
    while (isComponentOf(values.Strings(index), parent)) {
        if (!MakeDataFromDesc(values, index, append(components)))
            return false;
    }
    return true;
}

/// Makes the data the value at the index, and moves the index past it and its components.
bool MakeDataFromDesc(const OwningList<MyBufValueC>& values, int& index, Data& data)
{
    const std::string& name = values.Strings(index);
    const MyBufValueC* value = values.Objects(index++);
    if (!value)
        return false;
    if (!value->IsStruct())
        return FillDataVerbatim(*value, data) == 0;
    data.present = Data_PR_structure;
    return MakeDataAsStruct(name, index, values, allocate(data.choice.structure));
}

} // namespace

MmsPduPtr controlWrite(const CmdDesc& command, const std::string& structure)
{
    const std::string item = command.DOI.item + "$" + structure;
    int index = command.COList.IndexOf(item);
    DataPtr data = makeAsn<Data>();
    if (!MakeDataFromDesc(command.COList, index, *data))
        return nullptr;
    return pduWriteDomainSpec(command.DOI.domain, item, std::move(data));
}

bool controlRequestFits(const CmdDesc& command, const ElemReq4Cfg& request)
{
    vuIedRT& ied = command.Ied;
    if (fitsGrantedSize(ied, *request.Pdu))
        return true;
    ied.logErrorToBoth("CheckTag", formatText("Cmd for %s refused: its request %s takes %zu bytes where the device "
                                              "grants %ld, so nothing is sent",
                                              command.DOI.text().c_str(), requestText(request).c_str(),
                                              sizeOnTheWire(*request.Pdu), *ied.GrantedPduSize));
    return false;
}

bool queueControlRequest(CmdDesc& command, CommandStatus status, MmsPduPtr pdu, const char* refusalLine)
{
    ElemReq4Cfg request = SetRqRsStandParam(std::move(pdu));
    if (!controlRequestFits(command, request)) {
        command.End();
        return false;
    }
    request.Command = &command;
    command.SetStatCmd(status);
    command.InvokeId = request.InvokeId;
    command.Busy = true;
    if (PutMMSReq2Queue(command.Ied, std::move(request)) >= 0)
        return true;
    command.Ied.Put2Log(refusalLine);
    command.End(); // The device has heard nothing of it.
    return false;
}

void acknowledge(const CmdDesc& command, bool positive)
{
    command.Ied.Line->SetKvit(*command.Tag, static_cast<uint8_t>(command.CtlValue), positive);
}

bool isAwaitedByCommand(const ElemReq4Cfg& request)
{
    return request.Command && request.Command->InvokeId == request.InvokeId;
}

bool isOverdue(const ElemReq4Cfg& request)
{
    const CmdDesc* command = request.Command;
    if (!command)
        return false;
    const QOptex::Guard guard(command->Ied.StatusLock);
    return !isAwaitedByCommand(request) || command->IsTimedOut(command->Ied.Line->steadyTime());
}

void failUnsent(const ElemReq4Cfg& request)
{
    CmdDesc* command = request.Command;
    if (!command)
        return;
    const QOptex::Guard guard(command->Ied.StatusLock);
    if (!isAwaitedByCommand(request))
        return;
    command->Ied.Put2Log("Cmd for " + command->DOI.text() + " was not sent");
    acknowledge(*command, false);
    command->End();
}
