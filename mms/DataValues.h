#pragma once

// MMS values to be written to the device.

#include "asn1/Mms.h"

#include <string_view>

class MyBufValueC;

DataPtr booleanData(bool value);
DataPtr integerData(int64_t value);
DataPtr unsignedData(uint32_t value);
DataPtr visibleStringData(std::string_view text);
DataPtr octetStringData(std::string_view bytes);
/// The first `bitCount` bits of the bytes, most significant first; bits beyond the bytes are clear.
DataPtr bitStringData(std::string_view bytes, size_t bitCount);

/// Replaces the data by the value, if there is one: 0, or else 1.
int replaceData(Data& data, DataPtr value);

/// Makes the data the buffer's value, but a utc-time the current time: 0, or 1 when the value cannot be written.
int FillDataSimple(const MyBufValueC& buffer, Data& data);
/// The same, except that a utc-time is the buffer's too, as the control structures need.
int FillDataVerbatim(const MyBufValueC& buffer, Data& data);

void ReversBytes(void* bytes, int count);
