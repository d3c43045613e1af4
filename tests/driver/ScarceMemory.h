#pragma once

#include <cstddef>

/// While it lives, every allocation of the calling thread that is larger than `largest` bytes fails.
class ScarceMemory {
public:
    explicit ScarceMemory(std::size_t largest);
    ScarceMemory(const ScarceMemory&) = delete;
    ScarceMemory& operator=(const ScarceMemory&) = delete;
    ~ScarceMemory();
};
