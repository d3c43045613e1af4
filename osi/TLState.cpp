#include "osi/TLState.h"

#include "osi/TransportDisconnect.h"

#include <optional>

namespace {

/// No parameter of a CR or CC starts this far into the TPKT.
constexpr size_t ParametersLimit = 132;
/// The code and the length in front of a parameter's value.
constexpr size_t ParameterHeader = 2;

/// Walks the parameters up to the TPDU size; those before it in a CR are its selectors. Gives the size code, the
/// standard's when the header ends without one, or nothing when the header is not whole.
std::optional<uint8_t> walkParameters(const IngoingProtocolBufer& tpdu)
{
    const size_t end = Tpdu::CodeOffset + tpdu.GetByte(Tpdu::LengthIndicatorOffset);
    if (tpdu.GetSize() < end)
        return std::nullopt;
    const bool isRequest = tpdu.GetByte(Tpdu::CodeOffset) == Tpdu::CR;
    size_t at = Tpdu::ParametersOffset;
    for (; at < ParametersLimit && at + ParameterHeader < end; at += ParameterHeader + tpdu.GetByte(at + 1)) {
        const uint8_t code = tpdu.GetByte(at);
        if (code == Tpdu::SizeParameter)
            return tpdu.GetByte(at + ParameterHeader);
        if (isRequest)
            (code == Tpdu::CallingTsapParameter ? callingTSEL : calledTSEL) = shortAt(tpdu, at + ParameterHeader);
    }
    return at == end ? std::optional(Tpdu::StandardSizeCode) : std::nullopt;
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
    case Tpdu::DR:
    case Tpdu::ER:
        return peerDisconnected();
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
    const auto sizeCode = walkParameters(received());
    if (sizeCode)
        factory_.setSegmentSize(*sizeCode);
    memento_.dropIngoingPDU();
    memento_.reassembly.discard(); // what an earlier connection may have left unfinished
    return sizeCode.has_value();
}

StateId TLState::close(std::string_view reason)
{
    memento_.setStatus(StackStatus::STACK_CLOSED, reason);
    return StateId::CLOSED;
}

/// Whatever the state, a DR or an ER of the peer ends the connection: class 0 has no way to go on after either.
StateId TLState::peerDisconnected()
{
    const std::string reason =
        "Transport Layer: Get " + describeTransportDisconnect(received()).value_or("") + ". Set STACK_CLOSED.";
    memento_.dropIngoingPDU();
    close(reason);
    return indicateDisconnect();
}

StateId TLState::indicateDisconnect()
{
    signalUpper(StackEvent::TDISind);
    return StateId::CLOSED;
}
