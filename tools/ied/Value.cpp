#include "tools/ied/Value.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace sim {
namespace {

using Kind = Value::Kind;
using std::chrono::milliseconds;

constexpr std::int64_t MillisecondsPerDay = 86'400'000;
constexpr std::int64_t DaysBefore1984 = 5113; ///< Binary times count from that year.
constexpr std::uint8_t SingleExponentWidth = 8, DoubleExponentWidth = 11;
constexpr int FractionBits = 24;

Value make(Kind kind, int size, std::int64_t number, Bytes octets = {})
{
    Value value;
    value.kind = kind;
    value.size = size;
    value.number = number;
    value.octets = std::move(octets);
    return value;
}

template <typename To, typename From>
To sameBits(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

std::int64_t millisecondsOf(Time time)
{
    return std::chrono::duration_cast<milliseconds>(time.time_since_epoch()).count();
}

bool lengthFits(std::int64_t length, int size)
{
    return size < 0 ? length <= -size : length == size;
}

bool isWhole(Kind kind)
{
    return kind == Kind::Integer || kind == Kind::Unsigned;
}

} // namespace

Value Value::boolean(bool state)
{
    return make(Kind::Boolean, 0, state);
}

Value Value::integer(std::int64_t number, int width)
{
    return make(Kind::Integer, width, number);
}

Value Value::unsignedInteger(std::int64_t number, int width)
{
    return make(Kind::Unsigned, width, number);
}

Value Value::float32(float number)
{
    return make(Kind::Float, 32, 0, join({{SingleExponentWidth}, bigEndian(sameBits<std::uint32_t>(number), 4)}));
}

Value Value::float64(double number)
{
    return make(Kind::Float, 64, 0, join({{DoubleExponentWidth}, bigEndian(sameBits<std::uint64_t>(number), 8)}));
}

Value Value::bitString(std::string_view bits)
{
    Bytes octets((bits.size() + 7) / 8);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            octets[i / 8] |= 0x80 >> i % 8;
    const int count = static_cast<int>(bits.size());
    return make(Kind::BitString, count, count, std::move(octets));
}

Value Value::bitMask(unsigned mask, int count)
{
    std::string bits;
    for (int i = 0; i < count; ++i)
        bits += mask & (0x8000u >> i) ? '1' : '0';
    Value value = bitString(bits);
    value.size = -count;
    return value;
}

Value Value::doublePoint(int position)
{
    return bitString(std::string{position & 2 ? '1' : '0', position & 1 ? '1' : '0'});
}

Value Value::quality(unsigned mask)
{
    return bitMask(mask, 13);
}

Value Value::octetString(Bytes octets, int size)
{
    return make(Kind::OctetString, size, 0, std::move(octets));
}

Value Value::visibleString(std::string_view text, int size)
{
    return make(Kind::VisibleString, size, 0, Bytes(text.begin(), text.end()));
}

Value Value::mmsString(std::string_view text, int size)
{
    return make(Kind::MmsString, size, 0, Bytes(text.begin(), text.end()));
}

Value Value::binaryTime(Time time)
{
    const std::int64_t since1984 =
        std::max<std::int64_t>(0, millisecondsOf(time) - DaysBefore1984 * MillisecondsPerDay);
    return make(Kind::BinaryTime, 0, 0,
                join({bigEndian(since1984 % MillisecondsPerDay, 4), bigEndian(since1984 / MillisecondsPerDay, 2)}));
}

Value Value::utcTime(Time time, std::uint8_t timeQuality)
{
    const auto all = static_cast<std::uint64_t>(millisecondsOf(time));
    // Rounded up, so that a reader who truncates gets the same millisecond.
    const std::uint64_t fraction = ((all % 1000 << FractionBits) + 999) / 1000;
    return make(Kind::UtcTime, 0, 0, join({bigEndian(all / 1000, 4), bigEndian(fraction, 3), {timeQuality}}));
}

Value Value::structure(std::vector<Value> components)
{
    Value value;
    value.items = std::move(components);
    return value;
}

Value Value::record(std::vector<std::pair<std::string, Value>> components)
{
    Value value;
    for (auto& [name, component] : components) {
        component.name = name;
        value.items.push_back(std::move(component));
    }
    return value;
}

Value Value::array(std::vector<Value> elements)
{
    Value value = structure(std::move(elements));
    value.kind = Kind::Array;
    return value;
}

std::int64_t Value::asInt() const
{
    if (kind != Kind::BitString)
        return number;
    std::uint64_t sum = 0;
    for (const char bit : asBits())
        sum = sum << 1 | (bit == '1');
    return static_cast<std::int64_t>(sum);
}

double Value::asDouble() const
{
    if (kind != Kind::Float)
        return static_cast<double>(asInt());
    ber::Reader reader(octets);
    if (reader.octet() == SingleExponentWidth)
        return sameBits<float>(static_cast<std::uint32_t>(reader.bigEndian(4)));
    return sameBits<double>(reader.bigEndian(8));
}

std::string Value::asBits() const
{
    std::string bits;
    for (std::int64_t i = 0; i < number; ++i)
        bits += octets.at(i / 8) & (0x80 >> i % 8) ? '1' : '0';
    return bits;
}

unsigned Value::asMask() const
{
    return (octets.empty() ? 0u : octets[0] << 8) | (octets.size() > 1 ? octets[1] : 0u);
}

Time Value::asTime() const
{
    ber::Reader reader(octets);
    const auto first = static_cast<std::int64_t>(reader.bigEndian(4));
    if (kind == Kind::UtcTime)
        return at(first, static_cast<int>(reader.bigEndian(3) * 1000 >> FractionBits));
    const auto days = static_cast<std::int64_t>(reader.bigEndian(2)) + DaysBefore1984;
    return Time(milliseconds(days * MillisecondsPerDay + first));
}

const Value& Value::component(std::string_view wanted) const
{
    for (const Value& item : items)
        if (item.name == wanted)
            return item;
    throw std::invalid_argument("no component " + std::string(wanted));
}

bool Value::admits(const Value& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Array:
    case Kind::Structure:
        return std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(),
                          [](const Value& a, const Value& b) { return a.admits(b); });
    case Kind::Boolean:
        return true;
    case Kind::BitString:
        return lengthFits(other.number, size);
    case Kind::Integer:
        return size >= 64 || other.number >> (size - 1) == 0 || other.number >> (size - 1) == -1;
    case Kind::Unsigned:
        return other.number >= 0 && (size >= 64 || other.number >> size == 0);
    case Kind::OctetString:
    case Kind::VisibleString:
    case Kind::MmsString:
        return lengthFits(static_cast<std::int64_t>(other.octets.size()), size);
    default:
        return octets.size() == other.octets.size();
    }
}

Value Value::convert(const Value& other) const
{
    if (kind == Kind::Float && (other.kind == Kind::Float || isWhole(other.kind)) && size != 0) {
        if (other.octets.size() == octets.size())
            return other;
        return size == 64 ? float64(other.asDouble()) : float32(static_cast<float>(other.asDouble()));
    }
    if (kind == Kind::MmsString && other.kind == Kind::VisibleString)
        return mmsString(other.asText());
    if (!isWhole(other.kind))
        return other;
    if (kind == Kind::Boolean)
        return other.asBool();
    if (kind == Kind::BitString && number == 2)
        return doublePoint(static_cast<int>(other.number));
    return isWhole(kind) ? make(kind, size, other.number) : other;
}

void Value::assign(const Value& other)
{
    number = other.number;
    octets = other.octets;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].assign(other[i]);
}

bool operator==(const Value& a, const Value& b)
{
    return a.kind == b.kind && a.number == b.number && a.octets == b.octets && a.items == b.items;
}

std::ostream& operator<<(std::ostream& out, const Value& value)
{
    switch (value.kind) {
    case Kind::Array:
    case Kind::Structure:
        out << '{';
        for (const Value& item : value.items)
            out << (&item == value.items.data() ? "" : ", ") << item;
        return out << '}';
    case Kind::Boolean:
        return out << (value.asBool() ? "true" : "false");
    case Kind::BitString:
        return out << '\'' << value.asBits() << "'B";
    case Kind::Integer:
        return out << value.number;
    case Kind::Unsigned:
        return out << value.number << 'u';
    case Kind::VisibleString:
    case Kind::MmsString:
        return out << '"' << value.asText() << '"';
    default:
        if (value.kind == Kind::Float && value.size != 0)
            return out << value.asDouble();
        constexpr std::string_view digits = "0123456789abcdef";
        out << '\'';
        for (const std::uint8_t octet : value.octets)
            out << digits[octet >> 4] << digits[octet & 15];
        return out << "'H";
    }
}

} // namespace sim
