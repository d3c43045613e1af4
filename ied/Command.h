#pragma once

#include "core/ObjectList.h"
#include "core/ObjectRef.h"
#include "ied/MyBufValueC.h"

#include <QObject>

#include <atomic>
#include <bitset>
#include <optional>

class UTCtimeWyl;
struct ElemReq4Cfg;
class vuIedRT;
class vuTabSignal;
struct ItemTag61850;

/// A string of two bits, such as Check, stands at the top of its byte.
constexpr int TwoBitShift = 6;

enum class ControlModel {
    Unknown = -1,
    StatusOnly = 0,
    DirectNormal = 1,
    SboNormal = 2,
    DirectEnhanced = 3,
    SboEnhanced = 4,
};

enum class CommandStatus {
    Idle = 0,
    SelectSent = 1,
    cstRecvInfoRepAfterSBO = 2, ///< LastApplError came after the select.
    SelectRefused = 3,
    SelectAccepted = 4,
    OperSent = 5,
    cstRecvInfoRepAfterOper = 6, ///< LastApplError came after the Oper.
    OperRefused = 7,
    OperAccepted = 8,
    AwaitingTermination = 9,
    Terminated = 10,
    cstRecvTermminus = 11, ///< LastApplError came in place of the termination.
    Admitted = 15,
};

/// One controllable data object of the device, and how far its command has come. The worker thread starts commands
/// and the line thread moves them on; both hold the IED's status lock and then its command lock.
class CmdDesc : public QObject {
public:
    CmdDesc(vuIedRT& ied, vuTabSignal& signal, ObjectRef dataObject);

    /// Whether the type of ctlVal can carry the value. A type that commands don't support is FillCOList's to refuse.
    bool CanSend(int64_t value) const;
    /// Rebuilds COList with the values of the command that is about to be sent.
    bool FillCOList();
    void FullClearCOList() { COList.Clear(); }
    void SetStatCmd(CommandStatus status);
    bool IsTimedOut(double now) const;
    /// Makes the command idle; whatever the device still says of it is of no consequence.
    void End();
    /// The same for a command that the device may still be working on.
    void Abandon();
    /// Ends the command with its connection. A new association hears nothing more of the commands of this one.
    void EndWithConnection();
    /// The control number of the running command, or of the last; 0 before the first.
    uint8_t Number() const { return number_; }
    /// Whether a control number is that of the previous or an abandoned command, and not of the running one. Without
    /// a number, whether an abandoned command might be meant: the device may still have news of it.
    bool IsOfEarlierCommand(std::optional<uint8_t> number) const;

    /// Ends the command, negatively acknowledged, if the device has turned its latest request down whole, with a
    /// confirmed error or a reject, which `answer` tells. It lives beside the control model's transitions, with the
    /// MMS services.
    void ErrorHandling(const ElemReq4Cfg& request, const std::string& answer);
    void Reset() { CtlValue = -1; }

    vuIedRT& Ied;
    vuTabSignal& Signal;          ///< The host's signal of the Oper's ctlVal.
    const ObjectRef DOI;          ///< The data object, in its MMS domain.
    const std::string CtlValName; ///< The Oper's ctlVal, likewise.
    vuTabSignal* StatusSignal = nullptr;
    uint8_t CheckBits = 0xFF;
    std::string SBOName = "SBO";
    std::string SBOwName = "SBOw";
    std::string OperName = "Oper";
    std::string CancelName = "Cancel";

    // Read from the device.
    /// Why no command of the object can run on this connection; empty once it is bound to the device's object and
    /// the device has given it a control model that can operate.
    std::string Unbound = "it is not bound to the device's object";
    ControlModel ctlModel = ControlModel::Unknown;
    int sboTimeout = 0;
    int sboClass = 0;

    // The running command.
    CommandStatus Status = CommandStatus::Idle;
    bool Busy = false;
    int64_t CtlValue = -1;
    ItemTag61850* Tag = nullptr; ///< Gets the acknowledgement.
    int64_t StartTime = 0;       ///< Seconds of the line's steady time.
    uint64_t TimeOut = 0;        ///< Seconds.
    int InvokeId = 0;            ///< Of its latest request; 0 when it has none.
    /// The control value list: a private copy of the data object's variables, holding the values to be written.
    OwningList<MyBufValueC> COList;

private:
    bool setControlValue(std::string_view part, MyBufValueC& value, const UTCtimeWyl& now);
    bool setCtlVal(MyBufValueC& value);

    static std::atomic<uint8_t> ctlNum; ///< One counter for all commands of all lines.
    uint8_t number_ = 0;                ///< 0 before the first command.
    uint8_t previousNumber_ = 0;
    std::bitset<256> abandoned_;
};
