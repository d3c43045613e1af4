#include "osi/TLState.h"

namespace {

/// No parameter of a CR or CC starts this far into the TPKT.
constexpr size_t ParametersLimit = 132;
/// The code and the length in front of a parameter's value.
constexpr size_t ParameterHeader = 2;

/// Walks the parameters up to the TPDU size; those before it in a CR are its selectors.
bool walkParameters(const IngoingProtocolBufer& tpdu, TPDUFactory& factory)
{
    const bool isRequest = tpdu.GetByte(Tpdu::CodeOffset) == Tpdu::CR;
    for (size_t at = Tpdu::ParametersOffset; at < ParametersLimit && at + ParameterHeader < tpdu.GetSize();
         at += ParameterHeader + tpdu.GetByte(at + 1)) {
        const uint8_t code = tpdu.GetByte(at);
        if (code == Tpdu::SizeParameter) {
            factory.setSegmentSize(tpdu.GetByte(at + ParameterHeader));
            return true;
        }
        if (isRequest)
            (code == Tpdu::CallingTsapParameter ? callingTSEL : calledTSEL) = shortAt(tpdu, at + ParameterHeader);
    }
    return false;
}

} // namespace

StateId TLState::PDUHandler()
{
    switch (received().GetByte(Tpdu::CodeOffset)) {
    case Tpdu::CR:
        return CRHandler();
    case Tpdu::CC:
        return CCHandler();
    case Tpdu::DT:
        return DTHandler();
    default:
        memento_.setLastError("Transport Layer: Get unknown PDU.");
        memento_.dropIngoingPDU();
        return GetStateName();
    }
}

StateId TLState::UpperEventHandler(StackEvent event)
{
    switch (event) {
    case StackEvent::TCONreq:
        return TCONreqHandler();
    case StackEvent::TCONresp:
        return TCONrespHandler();
    case StackEvent::TDISreq:
        return TDISreqHandler();
    default:
        return GetStateName();
    }
}

StateId TLState::TDISreqHandler()
{
    return close("Transport Layer. TLState::TDISreqHandler. Set STACK_CLOSED.");
}

bool TLState::takeConnectParameters()
{
    const bool complete = walkParameters(received(), factory_);
    memento_.dropIngoingPDU();
    memento_.reassembly.discard(); // what an earlier connection may have left unfinished
    return complete;
}

StateId TLState::close(std::string_view reason)
{
    memento_.setStatus(StackStatus::STACK_CLOSED, reason);
    return StateId::CLOSED;
}

StateId TLState::indicateDisconnect()
{
    signalUpper(StackEvent::TDISind);
    return StateId::CLOSED;
}
