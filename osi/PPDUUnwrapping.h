#pragma once

#include "osi/ProtocolBufer.h"

// Each decodes the PDU at the front of the buffer and leaves there the first value embedded in it.
// False when the PDU is malformed or embeds nothing.

bool unwrapCP(IngoingProtocolBufer& pdu, uint32_t& contextId);
bool unwrapCPA(IngoingProtocolBufer& pdu);
bool unwrapCPC(IngoingProtocolBufer& pdu);
bool unwrapAARQ(IngoingProtocolBufer& pdu);
bool unwrapAARE(IngoingProtocolBufer& pdu);
