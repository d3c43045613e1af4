/*
 * Builds and reads BER elements, the form in which the PDUs travel. Encoding goes from the inside
 * out: element puts tag and length before content that is already complete. Reading goes through
 * Reader, a view that does not own its bytes, so these must outlive it. Its consuming methods all
 * rest on take, which holds the check against the end.
 */
#include "tools/ied/wire/Ber.h"

namespace sim {

void append(Bytes& to, const Bytes& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        append(all, part);
    return all;
}

Bytes bigEndian(std::uint64_t number, std::size_t octets)
{
    Bytes bytes(octets);
    // Filled from the back: 0x1234 in four octets gives 00 00 12 34. Higher octets that do not fit
    // are cut off.
    for (; octets > 0; number >>= 8)
        bytes[--octets] = static_cast<std::uint8_t>(number);
    return bytes;
}

Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t at = 0; (at = hex.find_first_not_of(' ', at)) != hex.npos; at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    return bytes;
}

namespace ber {

Bytes element(Tag tag, const Bytes& content)
{
    const std::size_t size = content.size();
    Bytes bytes;
    bytes.reserve(size + 8);
    if (tag > 0xff)
        bytes.push_back(static_cast<std::uint8_t>(tag >> 8));
    bytes.push_back(static_cast<std::uint8_t>(tag));
    if (size < 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(size));
    } else {
        // Sizes up to 127 take one octet. Beyond that, a first octet tells how many follow: 200
        // becomes 81 c8 and 300 becomes 82 01 2c.
        const std::size_t octets = size <= 0xff ? 1 : size <= 0xffff ? 2 : 4;
        bytes.push_back(static_cast<std::uint8_t>(0x80 | octets));
        append(bytes, bigEndian(size, octets));
    }
    append(bytes, content);
    return bytes;
}

Bytes nest(Tag tag, std::initializer_list<Bytes> parts)
{
    return element(tag, join(parts));
}

Bytes integer(Tag tag, std::int64_t number)
{
    std::size_t octets = 1;
    // Finds the shortest two's complement form: 127 and -128 need one octet, 128 needs two (00
    // 80), since 80 alone would read as -128.
    for (std::int64_t rest = number; rest > 127 || rest < -128; rest >>= 8)
        ++octets;
    return element(tag, bigEndian(static_cast<std::uint64_t>(number), octets));
}

Bytes boolean(Tag tag, bool state)
{
    return integer(tag, state ? 1 : 0);
}

Bytes text(Tag tag, std::string_view text)
{
    return element(tag, Bytes(text.begin(), text.end()));
}

std::uint8_t Reader::octet()
{
    return *take(1).m_next;
}

std::uint64_t Reader::bigEndian(std::size_t octets)
{
    std::uint64_t number = 0;
    while (octets-- > 0)
        number = number << 8 | octet();
    return number;
}

Reader Reader::take(std::size_t count)
{
    // Checked before the view moves, so a failed call consumes nothing.
    if (count > size())
        throw Malformed("a length runs past the end");
    const Reader part(m_next, count);
    m_next += count;
    return part;
}

Reader Reader::any()
{
    Tag tag = octet();
    // Low bits that are all set announce a second tag octet, so bf 48 becomes 0xbf48.
    if ((tag & 0x1f) == 0x1f)
        tag = tag << 8 | octet();
    std::size_t length = octet();
    // 0x80 is the indefinite length, and above 0x84 more than four length octets would follow.
    if (length == 0x80 || length > 0x84)
        throw Malformed("unsupported form of length");
    if (length > 0x80)
        length = bigEndian(length & 0x7f);
    Reader content = take(length);
    content.m_tag = tag;
    return content;
}

std::optional<Reader> Reader::optional(Tag tag)
{
    // Looks ahead on a copy, so another tag leaves the element unread. Broken bytes still throw.
    if (atEnd() || Reader(*this).any().tag() != tag)
        return std::nullopt;
    return any();
}

Reader Reader::expect(Tag tag)
{
    const Reader content = any();
    if (content.tag() != tag)
        throw Malformed("unexpected tag");
    return content;
}

Reader Reader::find(Tag tag)
{
    Reader content = any();
    // If the tag does not occur, any throws at the end of the bytes.
    while (content.tag() != tag)
        content = any();
    return content;
}

std::int64_t Reader::integer() const
{
    if (atEnd() || size() > sizeof(std::int64_t))
        throw Malformed("an integer of unsupported length");
    // Starts with the sign bit spread over the whole number, so ff gives -1 and 00 80 gives 128.
    std::uint64_t number = *m_next & 0x80 ? ~std::uint64_t{0} : 0;
    for (const std::uint8_t* at = m_next; at != m_end; ++at)
        number = number << 8 | *at;
    return static_cast<std::int64_t>(number);
}

} // namespace ber
} // namespace sim
