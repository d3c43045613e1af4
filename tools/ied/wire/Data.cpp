/*
 * Translates between Value and its wire forms: data, type descriptions and object names. The
 * numbers of Value::Kind serve as the context tag numbers, so encoder and decoder cast between
 * them and a change to the enumeration would change the protocol. Arrays and structures are
 * handled by recursion.
 */
#include "tools/ied/wire/Data.h"

namespace sim {
namespace {

using namespace ber;
using Kind = Value::Kind;

// Bounds the recursion, so that received bytes cannot nest without limit.
constexpr int MaxNesting = 32;

Value decodeBits(Reader content)
{
    // The first octet counts the unused bits at the end. With no octets behind it, it must be 0.
    const unsigned padding = content.octet();
    if (padding > 7 || padding > content.size() * 8)
        throw Malformed("the padding of a bit string");
    Value value = Value::bitString("");
    value.octets = content.bytes();
    // Two octets with a padding of 6 hold 16 - 6 = 10 bits. The mask 0xff << 6 then clears the six
    // unused bits, so that equal bit strings have equal octets.
    value.number = value.size = static_cast<int>(content.size() * 8 - padding);
    if (padding != 0)
        value.octets.back() &= 0xff << padding;
    return value;
}

Value decode(Reader content, int depth)
{
    Value value;
    value.kind = static_cast<Kind>(content.tagNumber());
    const bool nested = value.kind == Kind::Array || value.kind == Kind::Structure;
    // The tag is built anew from its number and compared, which refuses other tag classes, and a
    // constructed form where a primitive one belongs or the reverse.
    if (content.tag() != (nested ? group : field)(content.tagNumber()) || depth > MaxNesting)
        throw Malformed("not Data");
    switch (value.kind) {
    case Kind::Array:
    case Kind::Structure:
        while (!content.atEnd())
            value.items.push_back(decode(content.any(), depth + 1));
        return value;
    case Kind::Boolean:
        return content.integer() != 0;
    case Kind::BitString:
        return decodeBits(content);
    case Kind::Integer:
        return Value::integer(content.integer());
    case Kind::Unsigned:
        return Value::unsignedInteger(content.integer());
    default:
        value.octets = content.bytes();
        // One octet precedes the number itself and does not count: 5 octets make a 32-bit float, 9
        // a 64-bit one.
        if (value.kind == Kind::Float && (content.size() == 5 || content.size() == 9))
            value.size = static_cast<int>(content.size() - 1) * 8;
        return value;
    }
}

} // namespace

Bytes encodeData(const Value& value)
{
    const auto choice = static_cast<unsigned>(value.kind);
    switch (value.kind) {
    case Kind::Array:
    case Kind::Structure: {
        Bytes items;
        for (const Value& item : value.items)
            append(items, encodeData(item));
        return element(group(choice), items);
    }
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Unsigned:
        return integer(field(choice), value.number);
    case Kind::BitString:
        // Gives the unused bits of the last octet: for 10 bits, -10 & 7 = 6; for 16 bits, 0.
        return nest(field(choice), {bigEndian(-value.number & 7, 1), value.octets});
    default:
        return element(field(choice), value.octets);
    }
}

Bytes encodeType(const Value& value)
{
    const auto choice = static_cast<unsigned>(value.kind);
    switch (value.kind) {
    case Kind::Array:
        // The first item stands for the type of them all. An empty array has none, so Boolean
        // takes its place.
        return nest(group(choice), {integer(field(1), static_cast<std::int64_t>(value.items.size())),
                                    element(group(2), encodeType(value.items.empty() ? Value(false) : value[0]))});
    case Kind::Structure: {
        Bytes components;
        for (const Value& item : value.items)
            append(components, nest(Sequence, {text(field(0), item.name), element(group(1), encodeType(item))}));
        return element(group(choice), element(group(1), components));
    }
    case Kind::Boolean:
    case Kind::UtcTime:
        return element(field(choice));
    case Kind::Float:
        // The first octet of a float's data is repeated here as the second number, so a float must
        // hold its octets even when just its type is asked for.
        return nest(group(choice), {integer(Integer, value.size), integer(Integer, value.octets.at(0))});
    case Kind::BinaryTime:
        return boolean(field(choice), true);
    default:
        return integer(field(choice), value.size);
    }
}

Value decodeData(Reader& reader)
{
    // Consumes exactly one element, so repeated calls read a sequence of values.
    return decode(reader.any(), 0);
}

Bytes encodeName(const std::string& name)
{
    const std::size_t slash = name.find('/');
    // "@x" belongs to the association, "/x" or a bare "x" to the whole device, and "LD/x" to a
    // domain. The first slash separates the domain, so later ones stay in the item.
    if (!name.empty() && name[0] == '@')
        return text(field(2), name.substr(1));
    if (slash == 0 || slash == name.npos)
        return text(field(0), name.substr(slash == 0 ? 1 : 0));
    return nest(group(1), {text(VisibleString, name.substr(0, slash)), text(VisibleString, name.substr(slash + 1))});
}

std::string decodeName(Reader& reader)
{
    // The reverse of encodeName, except that a name without a slash comes back with one in front:
    // "x" returns as "/x".
    if (const auto name = reader.optional(field(0)))
        return "/" + name->text();
    if (const auto name = reader.optional(field(2)))
        return "@" + name->text();
    Reader parts = reader.expect(group(1));
    const std::string domain = parts.expect(VisibleString).text();
    return domain + "/" + parts.expect(VisibleString).text();
}

Bytes encodeVariables(const std::vector<std::string>& names)
{
    Bytes list;
    // Each name gets a Sequence of its own, and the caller adds the tag around the list.
    for (const std::string& name : names)
        append(list, element(Sequence, element(group(0), encodeName(name))));
    return list;
}

} // namespace sim
