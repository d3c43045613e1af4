#pragma once

#include <cstdint>
#include <vector>

enum class Direction { ToDevice, FromDevice };

/// One whole TPKT on its way.
struct Packet {
    Direction direction;
    std::vector<uint8_t> bytes;
};
