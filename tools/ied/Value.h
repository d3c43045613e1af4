#pragma once

#include "tools/ied/wire/Ber.h"

#include <chrono>
#include <iosfwd>

namespace sim {

using Time = std::chrono::system_clock::time_point;

/// The time that lies so long after the start of 1970, in UTC.
inline Time at(std::int64_t seconds, int milliseconds = 0)
{
    return Time(std::chrono::seconds(seconds) + std::chrono::milliseconds(milliseconds));
}

/// The 13 quality bits, left-aligned: the first bit of the string is the highest.
namespace quality {
constexpr unsigned Good = 0, Invalid = 0x4000, Questionable = 0xc000, Overflow = 0x2000, OutOfRange = 0x1000,
                   BadReference = 0x0800, Oscillatory = 0x0400, Failure = 0x0200, OldData = 0x0100,
                   Inconsistent = 0x0080, Inaccurate = 0x0040, Substituted = 0x0020, Test = 0x0010,
                   OperatorBlocked = 0x0008;
}

/// The states of a double point.
namespace position {
constexpr int Intermediate = 0, Off = 1, On = 2, Bad = 3;
}

/// A tree of MMS Data, which also describes its own type.
struct Value {
    /// Numbered as the choices of Data.
    enum class Kind {
        Array = 1,
        Structure = 2,
        Boolean = 3,
        BitString = 4,
        Integer = 5,
        Unsigned = 6,
        Float = 7,
        OctetString = 9,
        VisibleString = 10,
        BinaryTime = 12,
        MmsString = 16,
        UtcTime = 17
    };

    Kind kind = Kind::Structure;
    std::int64_t number = 0; ///< A boolean or an integer; the number of bits of a bit string.
    Bytes octets;            ///< Bits, strings, floats and times, as on the wire.
    std::vector<Value> items;
    int size = 0;     ///< Of the type: a width in bits or a length; negative for "up to".
    std::string name; ///< As a component of a structure.

    Value() = default;
    Value(bool state) : Value(boolean(state)) {}
    Value(int whole) : Value(integer(whole)) {}
    Value(double real) : Value(float32(static_cast<float>(real))) {}
    Value(const char* text) : Value(visibleString(text)) {}
    Value(const std::string& text) : Value(visibleString(text)) {}

    static Value boolean(bool state);
    static Value integer(std::int64_t number, int width = 32);
    static Value unsignedInteger(std::int64_t number, int width = 32);
    static Value float32(float number);
    static Value float64(double number);
    /// From a text of ones and zeros, such as "10".
    static Value bitString(std::string_view bits);
    /// Up to 16 bits of a left-aligned mask.
    static Value bitMask(unsigned mask, int count);
    static Value doublePoint(int position);
    static Value quality(unsigned mask = quality::Good);
    static Value octetString(Bytes octets, int size = -64);
    static Value visibleString(std::string_view text, int size = -255);
    static Value mmsString(std::string_view text, int size = -255);
    static Value binaryTime(Time time);
    static Value utcTime(Time time, std::uint8_t timeQuality = 0x0a);
    static Value structure(std::vector<Value> components);
    /// A structure with named components: record({{"f", 1.5}, {"q", Value::quality()}}).
    static Value record(std::vector<std::pair<std::string, Value>> components);
    static Value array(std::vector<Value> elements);

    bool asBool() const { return number != 0; }
    /// A boolean, an integer, or a short bit string whose last bit is the lowest.
    std::int64_t asInt() const;
    double asDouble() const;
    std::string asText() const { return {octets.begin(), octets.end()}; }
    /// A bit string as ones and zeros.
    std::string asBits() const;
    /// The first 16 bits of a bit string, left-aligned.
    unsigned asMask() const;
    Time asTime() const;

    const Value& operator[](std::size_t index) const { return items.at(index); }
    /// The component with this name; throws std::invalid_argument when there is none.
    const Value& component(std::string_view name) const;

    /// Whether a variable of this type can hold the other value.
    bool admits(const Value& other) const;
    /// The other value in this one's kind where it is a number or a text of another; else as it is.
    Value convert(const Value& other) const;
    /// Takes the content of a value that it admits, and keeps its own sizes and names.
    void assign(const Value& other);
};

/// Compares kind and content, not sizes and names.
bool operator==(const Value& a, const Value& b);
inline bool operator!=(const Value& a, const Value& b)
{
    return !(a == b);
}
std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace sim
