#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

/// One BER element as it lies in a run of bytes: offsets of its start, its contents and its end.
struct BerElement {
    uint8_t identifier = 0; ///< The first identifier octet: class, constructed bit and low tag number.
    size_t at = 0;
    size_t contentAt = 0;
    size_t end = 0;

    bool isConstructed() const { return (identifier & 0x20) != 0; }
    size_t contentLength() const { return end - contentAt; }
};

/// The element that begins at `at` and ends by `limit`; nothing when its identifier or length is malformed, its
/// length is indefinite or it runs past the limit.
std::optional<BerElement> berElementAt(const uint8_t* bytes, size_t at, size_t limit);

/// Whether every element nested in this one is well framed, down to the primitive ones, and together they fill it.
bool isWellFramed(const uint8_t* bytes, const BerElement& element);
