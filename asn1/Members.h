#pragma once

// Reading and filling the members of generated structures.

#include <BIT_STRING.h>
#include <OCTET_STRING.h>

#include <cstdlib>
#include <new>
#include <string_view>

/// From the C allocator, to which the codecs give everything back.
template <class T>
T* allocateZeroed()
{
    void* memory = std::calloc(1, sizeof(T));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<T*>(memory);
}

/// Makes an optional or indirect member present, zeroed if it was absent: `allocate(pdu.moreFollows) = false`.
template <class T>
T& allocate(T*& member)
{
    if (!member)
        member = allocateZeroed<T>();
    return *member;
}

/// The octets of a string of any kind, valid as long as the string.
inline std::string_view textOf(const OCTET_STRING_t& string)
{
    return {reinterpret_cast<const char*>(string.buf), static_cast<size_t>(string.size)};
}

inline std::string_view bytesOf(const BIT_STRING_t& bits)
{
    return {reinterpret_cast<const char*>(bits.buf), static_cast<size_t>(bits.size)};
}

void setText(OCTET_STRING_t& string, std::string_view text);

/// `spareBits` is the number of bits of the last byte that are not in use.
void setBits(BIT_STRING_t& bits, std::string_view bytes, int spareBits);
