#include "ied/Command.h"

#include "core/UwylTime_ETC.h"
#include "ied/UIedClass.h"

#include <algorithm>

namespace {

constexpr uint8_t CmdorCat = 2; ///< Originator category: station control.
constexpr std::string_view CmdorIdent = "remote via ControlClient";
constexpr uint8_t BothChecks = 3; ///< Synchrocheck and interlocking.

template <class T>
void setBytes(MyBufValueC& buffer, const T& value)
{
    buffer.FromBuf(&value, sizeof value);
}

bool isTwoBitString(const MyBufValueC& buffer)
{
    return buffer.Type() == ValueType::BitString && buffer.Size() == 1;
}

} // namespace

std::atomic<uint8_t> CmdDesc::ctlNum{1};

CmdDesc::CmdDesc(vuIedRT& ied, vuTabSignal& signal, ObjectRef dataObject)
    : Ied(ied), Signal(signal), DOI(std::move(dataObject)), CtlValName(ied.PrefixedName(signal.ProtName))
{
}

bool CmdDesc::CanSend(int64_t value) const
{
    const MyBufValueC* ctlVal = Ied.Model.GetVarByFullName(CtlValName);
    if (ctlVal && isTwoBitString(*ctlVal))
        return value >= 0 && value <= 3;
    if (ctlVal && ctlVal->Type() == ValueType::Integer)
        return fitsSigned(value, std::clamp(ctlVal->Width(), 1, 32));
    return true;
}

bool CmdDesc::FillCOList()
{
    const TwoInt position = Ied.Model.Locate(DOI.domain, DOI.item);
    if (!isComplete(position))
        return false;
    FullClearCOList();
    previousNumber_ = number_;
    // The numbers come round, and late news of the command just abandoned must not pass for this one's.
    do {
        number_ = std::max<uint8_t>(++ctlNum, 1);
    } while (number_ == previousNumber_ && abandoned_[number_]);
    abandoned_.reset(number_);

    const UTCtimeWyl now; // Read once: a device may refuse an Oper whose T is not that of its select.
    const ItemList& items = *Ied.Model.Objects(position.first);
    for (int i = position.second, end = items.EndOfComponents(i); i < end; ++i) {
        auto copy = items.Objects(i) ? std::make_unique<MyBufValueC>(*items.Objects(i)) : nullptr;
        if (copy && i > position.second && !setControlValue(GetLastVar(items.Strings(i)), *copy, now))
            return false;
        COList.AddObject(items.Strings(i), std::move(copy));
    }
    return true;
}

bool CmdDesc::setControlValue(std::string_view part, MyBufValueC& value, const UTCtimeWyl& now)
{
    if (part == "ctlVal")
        return setCtlVal(value);

    if (part == "orIdent") {
        value.FromBuf(CmdorIdent.data(), CmdorIdent.size());
    } else if (part == "orCat") {
        setBytes(value, CmdorCat);
    } else if (part == "Check") {
        CheckBits = BothChecks;
        Ied.Put2Log("Check for " + DOI.text() + " =0x" + Int2Hex(CheckBits));
        value.SetType(ValueType::BitString, -2);
        setBytes(value, static_cast<uint8_t>(CheckBits << TwoBitShift));
    } else if (part == "T") {
        value.SetType(ValueType::UtcTime);
        setBytes(value, now.bytes());
    } else if (part == "Test") {
        value.SetType(ValueType::Boolean);
        setBytes(value, false);
    } else if (part == "ctlNum") {
        setBytes(value, number_);
    }
    return true;
}

bool CmdDesc::setCtlVal(MyBufValueC& value)
{
    if (isTwoBitString(value)) {
        setBytes(value, static_cast<uint8_t>((CtlValue + 1) % 4 << TwoBitShift));
    } else if (value.Type() == ValueType::Integer) {
        setBytes(value, static_cast<int32_t>(CtlValue));
    } else if (value.Type() == ValueType::Boolean) {
        setBytes(value, CtlValue != 0);
    } else {
        Ied.Put2Log("Error on cmd: " + CtlValName + " ctlVal unknow type");
        return false;
    }
    return true;
}

void CmdDesc::SetStatCmd(CommandStatus status)
{
    if (std::exchange(Status, status) == status || !StatusSignal)
        return;
    StatusSignal->Changed = true;
    if (StatusSignal->ValBuf)
        setBytes(*StatusSignal->ValBuf, static_cast<int32_t>(status));
    if (StatusSignal->QualBuf)
        setBytes(*StatusSignal->QualBuf, uint16_t{0});
    if (StatusSignal->TimeBuf)
        setBytes(*StatusSignal->TimeBuf, UTCtimeWyl().bytes());
}

bool CmdDesc::IsTimedOut(double now) const
{
    return static_cast<uint64_t>(static_cast<int64_t>(now) - StartTime) > TimeOut;
}

bool CmdDesc::IsOfEarlierCommand(std::optional<uint8_t> number) const
{
    if (!number)
        return abandoned_.any();
    // Any other number passes, for the sake of devices that do not echo ours.
    return *number != 0 && *number != number_ && (*number == previousNumber_ || abandoned_[*number]);
}

void CmdDesc::End()
{
    Busy = false;
    InvokeId = 0;
    SetStatCmd(CommandStatus::Idle);
}

void CmdDesc::Abandon()
{
    if (Busy)
        abandoned_.set(number_);
    End();
}

void CmdDesc::EndWithConnection()
{
    abandoned_.reset();
    End();
}
