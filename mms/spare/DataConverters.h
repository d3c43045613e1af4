#pragma once

// Further ways to an MMS value, which the line does not take. Each gives 0, or 1 when there is no such value.

#include "asn1/Mms.h"
#include "core/ObjectList.h"

class MyBufValueC;

/// Appends the components that follow the parent's entry in a flattened item list, nested as they are.
/// `index` is the parent's position, and is left on its last component.
int FillDataStruct(DataList& members, int& index, const TypedList<MyBufValueC>& items, std::string_view parent);

/// The integer whose content octets are the buffer's bytes in reverse order.
int Buf2OctStrInt(const MyBufValueC& buffer, Data& data);

/// A host integer as the type named: "INT8" to "INT32U", "ENUM", or the two bits of "DBPOS" and "TCMD".
int ConverIntWyl2WylData(int32_t value, std::string_view typeName, Data& data);
/// A host boolean as the type named: "BOOLEAN", or "INT8" to "INT32U".
int ConvertBoolWyl261850Data(bool value, std::string_view typeName, Data& data);
/// Host type 0 is a boolean, and 1 to 6 are taken as integers.
int OpcData2MMSData(int hostType, int32_t value, std::string_view typeName, Data& data);

/// Copies an 8-byte value into data that has already been made an integer or an unsigned.
void Var2OctStrInt(Data& data, const void* value);
/// The byte with its bits in the opposite order.
uint8_t ReverseBits(uint8_t byte);
