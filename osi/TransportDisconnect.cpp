/*
 * Names a DR or ER by its code byte and adds the reason or cause byte in decimal; the overload for
 * a buffer hands its bytes to the pointer version.
 */
#include "osi/TransportDisconnect.h"

#include "osi/ProtocolBufer.h"
#include "osi/TPDUFactory.h"

std::optional<std::string> describeTransportDisconnect(const uint8_t* tpkt, size_t size)
{
    // An equal size is refused too: reading index CodeOffset needs at least CodeOffset + 1 bytes.
    if (size <= Tpdu::CodeOffset)
        return std::nullopt;
    const auto named = [&](const char* name, const char* detail, size_t at) {
        std::string text = name;
        if (at < size)
            text += std::string(", ") + detail + " " + std::to_string(tpkt[at]);
        return text;
    };
    switch (tpkt[Tpdu::CodeOffset]) {
    case Tpdu::DR:
        return named("DR_PDU", "reason", Tpdu::DisconnectReasonOffset);
    case Tpdu::ER:
        return named("ER_PDU", "cause", Tpdu::RejectCauseOffset);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> describeTransportDisconnect(const IngoingProtocolBufer& tpkt)
{
    return describeTransportDisconnect(tpkt.data(), tpkt.GetSize());
}
