#pragma once

#include <cstdint>

/// The big-endian number in count bytes, at most 4.
inline std::uint32_t readBigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

/// Writes the low count bytes of the value, most significant first.
inline void writeBigEndian(std::uint8_t* bytes, int count, std::uint32_t value)
{
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<std::uint8_t>(value);
}

/// Copies count bytes in reverse order: a little-endian integer becomes big-endian.
void IntToBuf(void* destination, const void* source, int count);
/// Stores the big-endian number at source + offset in the first count bytes of destination, little-endian.
/// 0, or -1 for more than 4 bytes.
int ByteToInt(const void* source, int offset, int count, void* destination);
