#pragma once

#include "tools/ied/wire/Ber.h"

/// The layers below MMS, as far as a responder needs them: TPKT, COTP class 0, session, presentation and ACSE.
namespace sim {

constexpr std::size_t TpktHeaderSize = 4;

namespace tpdu {
constexpr std::uint8_t ConnectRequest = 0xe0, ConnectConfirm = 0xd0, DisconnectRequest = 0x80, Data = 0xf0;
constexpr std::uint8_t LastOfUnit = 0x80;
} // namespace tpdu

namespace spdu {
constexpr std::uint8_t Data = 1, Finish = 9, Disconnect = 10, Refuse = 12, Connect = 13, Accept = 14, Abort = 25;
}

/// The presentation context identifiers that the client has chosen.
struct Contexts {
    std::int64_t acse = 1;
    std::int64_t mms = 3;
};

/// An MMS PDU as TPKTs, ready for the wire.
Bytes frame(const Bytes& mmsPdu, std::size_t tpduSize = 1024, Contexts contexts = {});

Bytes tpkt(const Bytes& tpdu);
/// The length of the TPKT at the front, or 0 while it is incomplete.
std::size_t wholeTpktLength(ber::Reader stream);
/// The TPKTs that carry an SPDU.
std::vector<Bytes> segment(const Bytes& spdu, std::size_t tpduSize);

struct ConnectConfirm {
    Bytes tpdu;
    std::size_t tpduSize;
};
/// Without `namesSize` the confirm leaves the TPDU size out, which means 128 octets.
ConnectConfirm confirmConnection(const Bytes& requestTpdu, int largestSizeCode, bool namesSize = true);

struct AssociateRequest {
    Contexts contexts;
    Bytes initiatePdu;
};
AssociateRequest readConnectSpdu(ber::Reader spdu);
/// The MMS PDU in a data SPDU.
Bytes readDataSpdu(ber::Reader spdu, Contexts contexts);

Bytes acceptSpdu(const Bytes& mmsPdu, Contexts contexts);
Bytes refuseSpdu(const Bytes& mmsPdu, Contexts contexts);
Bytes dataSpdu(const Bytes& mmsPdu, Contexts contexts);
Bytes disconnectSpdu(Contexts contexts);

} // namespace sim
