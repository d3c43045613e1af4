// Replaces the global allocation of the whole test program; it fails only where a ScarceMemory asks for it.

#include "tests/driver/ScarceMemory.h"

#include <cstdlib>
#include <new>

namespace {

thread_local const std::atomic<std::size_t>* largestAllowed = nullptr;

} // namespace

ScarceMemory::ScarceMemory(std::size_t largest) : m_fixed(largest), m_before(largestAllowed)
{
    largestAllowed = &m_fixed;
}

ScarceMemory::ScarceMemory(const std::atomic<std::size_t>& largest) : m_before(largestAllowed)
{
    largestAllowed = &largest;
}

ScarceMemory::~ScarceMemory()
{
    largestAllowed = m_before;
}

void* operator new(std::size_t size)
{
    if (largestAllowed && size > largestAllowed->load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

// The other forms too, so that none of them comes from elsewhere, as a sanitizer's would, and frees what this
// allocated.
void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new(size, nothrow);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
