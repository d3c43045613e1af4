#include "mms/spare/DataConverters.h"

#include "core/ObjectRef.h"
#include "core/UMystringOper.h"
#include "ied/MyBufValueC.h"
#include "mms/DataValues.h"

#include <INTEGER.h>

#include <cstring>

namespace {

constexpr int HostBoolean = 0;
constexpr int LastHostType = 6;

DataPtr numberNamed(int32_t value, std::string_view typeName)
{
    if (!contains(typeName, "INT"))
        return nullptr;
    if (typeName.back() != 'U')
        return integerData(value);
    return value >= 0 ? unsignedData(static_cast<uint32_t>(value)) : nullptr;
}

DataPtr twoBits(int32_t value)
{
    constexpr int Bits = 2;
    if (value < 0 || value >= 1 << Bits)
        return nullptr;
    return bitStringData(std::string(1, static_cast<char>(value << (CHAR_BIT - Bits))), Bits);
}

} // namespace

int FillDataStruct(DataList& members, int& index, const TypedList<MyBufValueC>& items, std::string_view parent)
{
    while (isComponentOf(items.Strings(index + 1), parent)) {
        const MyBufValueC* buffer = items.Objects(++index);
        if (!buffer)
            return 1;
        Data& member = append(members);
        if (buffer->IsStruct())
            member.present = Data_PR_structure;
        const int failed = buffer->IsStruct()
                               ? FillDataStruct(allocate(member.choice.structure), index, items, items.Strings(index))
                               : FillDataSimple(*buffer, member);
        if (failed)
            return 1;
    }
    return 0;
}

int Buf2OctStrInt(const MyBufValueC& buffer, Data& data)
{
    std::vector<uint8_t> octets(buffer.Bytes().rbegin(), buffer.Bytes().rend());
    const INTEGER_t integer{octets.data(), buffer.Size()};
    long value = 0;
    return asn_INTEGER2long(&integer, &value) == 0 ? replaceData(data, integerData(value)) : 1;
}

int ConverIntWyl2WylData(int32_t value, std::string_view typeName, Data& data)
{
    const std::string name = string2upper(typeName);
    if (name == "ENUM")
        return replaceData(data, integerData(value));
    if (name == "DBPOS" || name == "TCMD")
        return replaceData(data, twoBits(value));
    return replaceData(data, numberNamed(value, name));
}

int ConvertBoolWyl261850Data(bool value, std::string_view typeName, Data& data)
{
    const std::string name = string2upper(typeName);
    return replaceData(data, name == "BOOLEAN" ? booleanData(value) : numberNamed(value, name));
}

int OpcData2MMSData(int hostType, int32_t value, std::string_view typeName, Data& data)
{
    if (hostType < HostBoolean || hostType > LastHostType)
        return 1;
    return hostType == HostBoolean ? ConvertBoolWyl261850Data(value != 0, typeName, data)
                                   : ConverIntWyl2WylData(value, typeName, data);
}

void Var2OctStrInt(Data& data, const void* value)
{
    std::memcpy(&data.choice.integer, value, sizeof data.choice.integer);
}

uint8_t ReverseBits(uint8_t byte)
{
    return static_cast<uint8_t>(ReversBit(byte));
}
