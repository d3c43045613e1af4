#include "osi/SLState.h"

#include <optional>

namespace {

constexpr size_t CallingSelectorOffset = 16;
constexpr size_t CalledSelectorOffset = 20;

/// An SPDU, or a parameter in one: a code, a length in one or three bytes, and the value.
struct Unit {
    size_t valueOffset;
    size_t length;
};

Unit unitAt(const IngoingProtocolBufer& spdu, size_t at)
{
    const uint8_t length = spdu.GetByte(at + 1);
    if (length == Spdu::LongLength)
        return {at + 4, shortAt(spdu, at + 2)};
    return {at + 2, length};
}

/// The user data of a CN or AC runs from there to the end, whatever its length says.
std::optional<size_t> userDataOffset(const IngoingProtocolBufer& spdu)
{
    for (size_t at = unitAt(spdu, 0).valueOffset; at < spdu.GetSize();) {
        const Unit parameter = unitAt(spdu, at);
        if (spdu.GetByte(at) == Spdu::UserData)
            return parameter.valueOffset;
        at = parameter.valueOffset + parameter.length;
    }
    return std::nullopt;
}

} // namespace

StateId SLState::PDUHandler()
{
    switch (received().GetByte(0)) {
    case Spdu::GT:
        return receiveData();
    case Spdu::AC:
        return ACHandler();
    case Spdu::AB:
        return receiveAbort();
    case Spdu::CN:
        callingSSE = shortAt(received(), CallingSelectorOffset);
        calledSSE = shortAt(received(), CalledSelectorOffset);
        return CNHandler();
    default:
        return refuseUnknownSpdu();
    }
}

StateId SLState::LowerEventHandler(StackEvent event)
{
    switch (event) {
    case StackEvent::TCONconf:
        return TCONconfHandler();
    case StackEvent::TCONind:
        return TCONindHandler();
    case StackEvent::TDISind:
        return indicateDisconnect();
    default:
        return GetStateName();
    }
}

StateId SLState::UpperEventHandler(StackEvent event)
{
    switch (event) {
    case StackEvent::SCONreq:
        return SCONreqHandler();
    case StackEvent::SCONresp:
        return SCONrespHandler();
    case StackEvent::SRELreq:
        return SRELreqHandler();
    case StackEvent::SUABreq:
        return sendAbort();
    default:
        return GetStateName();
    }
}

StateId SLState::receiveData()
{
    // A refused GT takes its DT with it; the newest buffer is then an earlier PDU that waits for the user.
    const int count = memento_.GetCountOfIngoing();
    const StateId afterTokens = GTHandler();
    return memento_.GetCountOfIngoing() < count ? afterTokens : DTHandler();
}

StateId SLState::receiveAbort()
{
    memento_.dropIngoingPDU();
    disconnectTransport();
    return indicateDisconnect();
}

StateId SLState::refuseUnknownSpdu()
{
    memento_.refuseIngoingPDU("Session Layer: Get unknown PDU. Set STACK_CLOSED");
    return indicateDisconnect();
}

StateId SLState::deliverConnectData(StackEvent event, StateId next)
{
    const auto offset = userDataOffset(received());
    if (!offset)
        return refuseUnknownSpdu();
    received().Strip(*offset);
    deliver(event);
    return next;
}

void SLState::deliver(StackEvent event)
{
    memento_.userPduReady = true;
    signalUpper(event);
}

StateId SLState::disconnectTransport()
{
    signalLower(StackEvent::TDISreq);
    return StateId::Sta01;
}

StateId SLState::indicateDisconnect()
{
    signalUpper(StackEvent::SDISind);
    return StateId::Sta01;
}
