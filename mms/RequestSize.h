#pragma once

// A device may grant a smaller PDU size than the line proposes, and refuse a larger request or end the connection
// over it. Each request that can grow large is measured before it goes out.

#include "ied/UIedClass.h"

/// The octets of a confirmed request on the wire, with the invoke id that takes the most: the queue may give it any.
std::size_t sizeOnTheWire(MMSpdu& request);
/// Whether the request fits the PDU size that the device granted; any does where it granted none.
bool fitsGrantedSize(const vuIedRT& ied, MMSpdu& request);
