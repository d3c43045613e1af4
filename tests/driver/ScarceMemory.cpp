// Replaces the global allocation of the whole test program; it fails only where a ScarceMemory asks for it.

#include "tests/driver/ScarceMemory.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

thread_local std::size_t largestAllowed = std::numeric_limits<std::size_t>::max();

} // namespace

ScarceMemory::ScarceMemory(std::size_t largest)
{
    largestAllowed = largest;
}

ScarceMemory::~ScarceMemory()
{
    largestAllowed = std::numeric_limits<std::size_t>::max();
}

void* operator new(std::size_t size)
{
    if (size > largestAllowed)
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
