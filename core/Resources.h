#pragma once

#include <optional>
#include <string>

constexpr const char* InitMMSResource = ":/InitMMS";
constexpr const char* ProtocolParamsResource = ":/ProtocolParams";

/// The content of a built-in resource; nothing when it cannot be opened or read. For any thread.
std::optional<std::string> readResource(const char* path);
