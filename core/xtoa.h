#pragma once

#include <cstdint>

// Numbers to text, exported to the host. The base is 2 to 36 (any other gives an empty text), and the caller's
// buffer has room for the sign, the digits and the terminating zero. Only base 10 shows a sign.
#pragma GCC visibility push(default)
extern "C" {
/// With `negative` set, writes "-" and the digits of the value's negation.
void xtoa(std::uint64_t value, char* buffer, unsigned base, int negative);
char* itoa(std::int32_t value, char* buffer, int base);
char* ltoa(std::int64_t value, char* buffer, int base);
char* ultoa(std::uint64_t value, char* buffer, int base);
}
#pragma GCC visibility pop
