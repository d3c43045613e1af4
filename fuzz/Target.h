#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Each target defines these two.

/// Inputs that reach the parsers, taken from a healthy exchange with the simulated device.
std::vector<Bytes> seeds();
void run(const Bytes& input);

} // namespace fuzz
