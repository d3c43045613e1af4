#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

/// Thrown by the readers for bytes that break the protocol.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void append(Bytes& to, const Bytes& more);
Bytes join(std::initializer_list<Bytes> parts);
Bytes bigEndian(std::uint64_t number, std::size_t octets);
Bytes fromHex(std::string_view hex);

inline bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

inline bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

namespace ber {

/// The identifier octets as they stand on the wire, such as 0xa1 or 0xbf48.
using Tag = unsigned;

constexpr Tag Integer = 0x02;
constexpr Tag ObjectId = 0x06;
constexpr Tag GraphicString = 0x19;
constexpr Tag VisibleString = 0x1a;
constexpr Tag Sequence = 0x30;
constexpr Tag Set = 0x31;

/// The context-specific tag [number] of a primitive element.
constexpr Tag field(unsigned number)
{
    return number < 31 ? 0x80 | number : 0x9f00 | number;
}
/// The context-specific tag [number] of a constructed element.
constexpr Tag group(unsigned number)
{
    return number < 31 ? 0xa0 | number : 0xbf00 | number;
}

Bytes element(Tag tag, const Bytes& content = {});
Bytes nest(Tag tag, std::initializer_list<Bytes> parts);
Bytes integer(Tag tag, std::int64_t number);
Bytes boolean(Tag tag, bool state);
Bytes text(Tag tag, std::string_view text);

/// A view of bytes that is consumed from the front and throws Malformed rather than pass its end.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_next(data), m_end(data + size) {}
    explicit Reader(const Bytes& bytes) : Reader(bytes.data(), bytes.size()) {}
    explicit Reader(Bytes&&) = delete;

    bool atEnd() const { return m_next == m_end; }
    std::size_t size() const { return static_cast<std::size_t>(m_end - m_next); }
    std::uint8_t octet();
    std::uint64_t bigEndian(std::size_t octets);
    Reader take(std::size_t count);

    /// The content of the next element, which must have this tag.
    Reader expect(Tag tag);
    /// The content of the next element, if it has this tag.
    std::optional<Reader> optional(Tag tag);
    /// The content of the first element with this tag; those before it are passed over.
    Reader find(Tag tag);
    /// The content of the next element, whatever its tag.
    Reader any();

    /// The tag of the element whose content this is, and that tag's number.
    Tag tag() const { return m_tag; }
    unsigned tagNumber() const { return m_tag > 0xff ? m_tag & 0x7f : m_tag & 0x1f; }

    std::int64_t integer() const;
    std::string text() const { return {m_next, m_end}; }
    Bytes bytes() const { return {m_next, m_end}; }

private:
    const std::uint8_t* m_next;
    const std::uint8_t* m_end;
    Tag m_tag = 0;
};

} // namespace ber
} // namespace sim
