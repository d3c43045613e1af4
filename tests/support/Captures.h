#pragma once

#include "tests/support/Packet.h"

#include <optional>
#include <string>

/// The packets of a recording of real devices, such as "relay-c-reports.txt". The recordings are kept outside the
/// repository; nothing is returned where they are absent.
std::optional<std::vector<Packet>> readCapture(const std::string& fileName);

/// What a test says when it is skipped for that reason.
inline constexpr const char* NoCaptures = "The recordings in ../shared/captures are absent";
