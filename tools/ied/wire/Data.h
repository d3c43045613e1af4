#pragma once

#include "tools/ied/Value.h"

namespace sim {

Bytes encodeData(const Value& value);
/// The type description of a value.
Bytes encodeType(const Value& value);
/// Reads the next element as Data.
Value decodeData(ber::Reader& reader);

/// An object name is written "domain/item", "/name" (of the whole device) or "@name" (of the association).
Bytes encodeName(const std::string& name);
std::string decodeName(ber::Reader& reader);
/// The entries of a list of variables.
Bytes encodeVariables(const std::vector<std::string>& names);

} // namespace sim
