#pragma once

#include <cstdarg>
#include <string>

/// printf into a string of any length. The format is always our own text, never the host's or the device's.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, std::va_list arguments) __attribute__((format(printf, 1, 0)));
