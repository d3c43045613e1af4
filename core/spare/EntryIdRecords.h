#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The identifier of an entry in a report buffer.
using ObEntryID = std::array<std::uint8_t, 8>;

/// An entry identifier with the name that it belongs to.
struct D4EID {
    std::string name;
    ObEntryID entryId{};
};

/// The same with the result of using it.
struct D4EIDres : D4EID {
    std::int32_t result = 0;
};

/// Appends to the text.
void ObEntryID2Str(const ObEntryID& entryId, std::string& text);
/// These two replace the text.
void D4EI2Str(const D4EID& record, std::string& text);
void D4EID2Str(const D4EIDres& record, std::string& text);
