#include "core/ByteOrder.h"

void IntToBuf(void* destination, const void* source, int count)
{
    for (int i = 0; i < count; ++i)
        static_cast<std::uint8_t*>(destination)[i] = static_cast<const std::uint8_t*>(source)[count - 1 - i];
}

int ByteToInt(const void* source, int offset, int count, void* destination)
{
    if (count < 0 || count > static_cast<int>(sizeof(std::uint32_t)))
        return -1;
    IntToBuf(destination, static_cast<const std::uint8_t*>(source) + offset, count);
    return 0;
}
