#pragma once

#include <string_view>

/// The entry point of the process-wide main log, which keeps nothing.
inline void Put2MainLog(std::string_view /*text*/) {}
