// The host's signals, seen from the IED.

#include "ied/UIedClass.h"

uint16_t vuIedRT::GetQual(const vuTabSignal& signal) const
{
    constexpr uint16_t Invalid = 2;
    const std::string_view bits = signal.QualBuf ? signal.QualBuf->Bytes() : std::string_view();
    // A missing or empty quality still gives an answer: Invalid for a command, and 0, with no bit
    // set, for another signal.
    if (bits.empty())
        return signal.IsCmdSignal ? Invalid : 0;
    // A quality is a string of variable length, so the second byte may be left out.
    const unsigned high = bits.size() > 1 ? static_cast<uint8_t>(bits[1]) : 0;
    // The first byte goes into the low half, so string bits 0 to 7 stay below bits 8 to 15.
    return ReversBit(static_cast<uint16_t>(high << 8 | static_cast<uint8_t>(bits[0])));
}

int vuIedRT::CheckDump()
{
    if (Config.CfgSignalList.IsEmpty())
        return -1;
    // Counts only the tags without a known logical device; the other findings are just logged, so
    // 0 does not mean that each tag gets values.
    int unplaced = 0;
    for (const vuTabSignal* signal : Config.CfgSignalList) {
        const TwoInt position = Model.Locate(DeviceName(signal->ProtName));
        if (position.first < 0) {
            logStranger(signal->ProtName);
            ++unplaced;
        } else if (position.second < 0 && !Model.LacksDomain(Model.Strings(position.first))) {
            // One line has named the whole logical device.
            logLacking(signal->ProtName);
        } else if (Model.Objects(position.first)->EndOfComponents(position.second) > position.second + 1) {
            // An end beyond position + 1 means that further items lie under this one: at position
            // 5 an end of 6 passes as an attribute, an end of 9 is logged.
            logErrorToBoth("CheckDump", "The tag " + signal->ProtName +
                                            " names a whole data object or another structure, not one of its "
                                            "attributes, so it gets no values");
        }
    }
    return unplaced;
}

void vuIedRT::logLacking(const std::string& reference)
{
    Put2Log("Объект " + reference + " не найден в устройстве");
    logLackingOnce("CheckDump", PrevRead ? "The stored model" : "The device", reference, "so its tag gets no values");
}

void vuIedRT::logStranger(const std::string& reference)
{
    // Where the reference gives a domain, the text also shows its DeviceName, the form that
    // CheckDump searched for.
    const auto ref = ObjectRef::parse(reference);
    const std::string text = ref && !ref->domain.empty()
                                 ? "The tag " + reference + " names the logical device " + ref->domain +
                                       ", which is no CfgLD of the description (as " + DeviceName(ref->domain) +
                                       "), so it gets no values"
                                 : "The tag " + reference + " names no logical device, so it gets no values";
    logErrorToBoth("CheckDump", text);
}

void vuIedRT::BornArrIdx()
{
    // Cleared first, so that entry i still belongs to signal i after a second call.
    ArrIdx.clear();
    for (const vuTabSignal* signal : Config.CfgSignalList)
        ArrIdx.push_back(signal->IdxDump);
}

void vuIedRT::UnbindSignals()
{
    for (vuTabSignal* signal : Config.CfgSignalList) {
        // The buffer's link back is cut while ValBuf still leads to it, so this must run before
        // the buffers are destroyed.
        if (signal->ValBuf)
            signal->ValBuf->IdxInSL = MyBufValueC::NoSignal;
        signal->MemberPos = signal->AttrPos = signal->QualPos = signal->TimePos = NoPosition;
        signal->ValBuf = signal->QualBuf = signal->TimeBuf = nullptr;
        signal->NextTwin = MyBufValueC::NoSignal;
    }
}
