#pragma once

#include <atomic>
#include <cstddef>

/// While it lives, every allocation of the calling thread that is larger than `largest` bytes fails.
class ScarceMemory {
public:
    explicit ScarceMemory(std::size_t largest);
    /// The limit is read at each allocation, so that another thread can change it meanwhile.
    explicit ScarceMemory(const std::atomic<std::size_t>& largest);
    ScarceMemory(const ScarceMemory&) = delete;
    ScarceMemory& operator=(const ScarceMemory&) = delete;
    ~ScarceMemory();

private:
    std::atomic<std::size_t> m_fixed{0};
    const std::atomic<std::size_t>* m_before;
};
