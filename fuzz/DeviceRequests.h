#pragma once

#include "fuzz/Target.h"

namespace fuzz {

/// Confirmed requests of the device, which the line rejects: of a service that it knows, and of two that its decoder
/// does not know, with a short and with a long tag.
std::vector<Bytes> deviceRequests();

} // namespace fuzz
