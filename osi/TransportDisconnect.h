#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class IngoingProtocolBufer;

/// What a disconnect request (DR) or an error TPDU (ER) says, such as "DR_PDU, reason 128"; nothing for any other
/// TPKT. A reason that the TPDU is too short to hold is left out.
std::optional<std::string> describeTransportDisconnect(const uint8_t* tpkt, size_t size);
std::optional<std::string> describeTransportDisconnect(const IngoingProtocolBufer& tpkt);
