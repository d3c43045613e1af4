#pragma once

#include <cstdint>

/// The type of a variable, numbered as the alternatives of the MMS TypeDescription (not quite as those of Data).
enum class ValueType : uint8_t {
    None = 0,
    Array = 1,
    Structure = 2,
    Boolean = 3,
    BitString = 4,
    Integer = 5,
    Unsigned = 6,
    FloatingPoint = 7,
    OctetString = 8,
    VisibleString = 9,
    GeneralizedTime = 10,
    BinaryTime = 11,
    Bcd = 12,
    ObjId = 13,
    MmsString = 14,
    UtcTime = 15,
};
