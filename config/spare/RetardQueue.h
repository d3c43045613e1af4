#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int RetardTO = 2000;
constexpr int RetardMaxSize = 16;

/// An element of a queue of delayed ("retarded") values.
struct El4RetardQueue {
    std::string El4RetardQueue2str() const;

    int32_t type = 0;
    std::array<uint8_t, 8> Buf{};
    int32_t ValCount = 0;
};
