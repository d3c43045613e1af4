/*
 * Replaces the contents of generated strings with copies from the C allocator, which the codecs
 * can free.
 */
#include "asn1/Members.h"

namespace {

/// Like the decoder, leaves a zero behind the bytes.
template <class String>
void replaceBytes(String& string, std::string_view bytes)
{
    auto* copy = static_cast<char*>(std::calloc(bytes.size() + 1, 1));
    if (!copy)
        throw std::bad_alloc();
    bytes.copy(copy, bytes.size());
    // Freed only after copying, so the new bytes may come from the string itself.
    std::free(string.buf);
    string.buf = reinterpret_cast<uint8_t*>(copy);
    string.size = static_cast<int>(bytes.size());
}

} // namespace

void setText(OCTET_STRING_t& string, std::string_view text)
{
    replaceBytes(string, text);
}

void setBits(BIT_STRING_t& bits, std::string_view bytes, int spareBits)
{
    replaceBytes(bits, bytes);
    // An empty string has no last byte to spare bits in.
    bits.bits_unused = bytes.empty() ? 0 : spareBits;
}
