#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A short typed value.
struct StructShValue {
    /// The choice numbers of an MMS TypeDescription.
    enum class Type {
        Structure = 2,
        Boolean = 3,
        BitString = 4,
        Integer = 5,
        Unsigned = 6,
        FloatingPoint = 7,
        OctetString = 8,
        VisibleString = 9,
        BinaryTime = 11,
        UtcTime = 15,
    };

    Type type = Type::Structure;
    std::vector<std::uint8_t> bytes; ///< numbers in the machine's byte order
    int length = 0;                  ///< in bits for a bit string, otherwise in bytes

    /// Empty for a type without a text, and for a value that lacks its bytes.
    std::string ToString() const;
};
