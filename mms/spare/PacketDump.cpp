#include "mms/spare/PacketDump.h"

#include "config/NameTables.h"
#include "core/UMystringOper.h"
#include "core/spare/MainLog.h"

#include <algorithm>
#include <climits>

int GetPaketId(uint32_t code)
{
    SortFullPduDesc();
    return FindExPduDesc(FullPduDesc.data(), 0, FullPduDescCount - 1, code);
}

const char* GetNamePaket(uint32_t code)
{
    const int id = GetPaketId(code);
    return id >= 0 ? FullPduDesc[id].name : "UNKNOW PAKET";
}

std::string GetExPduDescInfo(const ExPduDesc& row)
{
    return std::string(row.name) + " Type=" + std::to_string(row.code);
}

void PrintGetExPduDesc2MainLog()
{
    SortFullPduDesc();
    for (const ExPduDesc& row : FullPduDesc)
        Put2MainLog(GetExPduDescInfo(row));
}

std::string PrintBytesStr(int& position, int end, const uint8_t* bytes, int count)
{
    if (position < 0 || position >= end || count <= 0)
        return {};
    const int taken = std::min(count, end - position);
    const uint8_t* first = bytes + position;
    position += taken;
    return hexText(first, taken);
}

std::string ParseUResponse4Print(const uint8_t* bytes, int length)
{
    constexpr int CodeSize = 2;
    const int id = length >= CodeSize ? GetPaketId(bytes[0] | bytes[1] << CHAR_BIT) : -1;
    if (id < 0)
        return "Object Not Finded Or Unknow error";
    int position = CodeSize;
    return std::string(FullPduDesc[id].name) + " " + PrintBytesStr(position, length, bytes, length);
}
