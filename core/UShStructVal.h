#pragma once

#include "core/ValueType.h"

#include <cstdint>
#include <string>
#include <vector>

/// A short typed value.
struct StructShValue {
    ValueType type = ValueType::Structure;
    std::vector<std::uint8_t> bytes; ///< numbers in the machine's byte order
    int length = 0;                  ///< in bits for a bit string, otherwise in bytes

    /// Empty for a type without a text, and for a value that lacks its bytes.
    std::string ToString() const;
};
