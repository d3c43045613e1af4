#pragma once

#include "fuzz/Target.h"

/// The input of a line target is one byte that chooses a request, and then an MMS PDU.
namespace fuzz {

Bytes inputOf(size_t choice, const Bytes& pdu);
/// The input's PDU. A response, error or reject gets the awaited invoke id, which no input can know.
Bytes answerIn(const Bytes& input, uint32_t invokeId);

} // namespace fuzz
