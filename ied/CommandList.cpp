// Sorting the host's signals into commands and free data attributes.

#include "core/ErrorCounters.h"
#include "ied/UIedClass.h"

namespace {

constexpr int DefaultCheckValue = 4;

uint8_t checkBitsOf(const vuTabSignal& signal)
{
    const int configured = Str2Int(signal.Check);
    const unsigned check = configured ? configured : DefaultCheckValue;
    return static_cast<uint8_t>((check - 1) << TwoBitShift);
}

} // namespace

void vuIedRT::FillCmdList()
{
    for (int i = 0; i < Config.CfgSignalList.Count(); ++i) {
        vuTabSignal* signal = Config.CfgSignalList.Objects(i);
        if (!signal)
            return PutError(EmptySignalObject);
        std::string fc;
        if (GetFCfromStr(signal->ProtName, fc) < 0)
            continue;
        if (fc == "CO") {
            TryAddItem2Cmd(i);
        } else if (signal->DataSetMask == 0 && signal->UserDataSetMask == 0) {
            signal->IsFreeDA = true;
            Add2FreeDAIdx(i);
        }
    }
}

int vuIedRT::TryAddItem2Cmd(int signalIndex)
{
    vuTabSignal* signal = Config.CfgSignalList.Objects(signalIndex);
    const std::string fullName = signal ? PrefixedName(signal->ProtName) : "";
    if (!contains(fullName, "CO") || !contains(Str2LowerP(fullName), "oper$ctlval"))
        return -1;

    std::string key;
    const auto dataObject = GetMainDOI(fullName, key) < 0 ? std::nullopt : ObjectRef::parse(key);
    if (!dataObject) {
        Put2Log("Error on Command description (in configuration?)");
        return -1;
    }
    auto command = std::make_unique<CmdDesc>(*this, *signal, *dataObject);
    command->CheckBits = checkBitsOf(*signal);
    if (vuTabSignal* next = Config.CfgSignalList.Objects(signalIndex + 1);
        next && GetLastVar(next->ProtName) == "CmdStatus")
        command->StatusSignal = next;
    signal->IsCmdSignal = true;
    return CmdList.AddObject(key, std::move(command));
}

int vuIedRT::Add2FreeDAIdx(int signalIndex)
{
    FreeDAIdx.push_back(signalIndex);
    return static_cast<int>(FreeDAIdx.size());
}

CmdDesc* vuIedRT::CommandOf(std::string_view reference) const
{
    std::string key;
    return GetMainDOI(reference, key) < 0 ? nullptr : CmdList.ObjectOf(key);
}
