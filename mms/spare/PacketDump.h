#pragma once

// Texts for the internal packet kinds of FullPduDesc. The line exchanges no such packets.

#include <cstdint>
#include <string>

struct ExPduDesc;

/// The position of a packet code in the sorted table, or -1.
int GetPaketId(uint32_t code);
const char* GetNamePaket(uint32_t code);
std::string GetExPduDescInfo(const ExPduDesc& row);
void PrintGetExPduDesc2MainLog();

/// At most `count` bytes from `position` up to `end` in hexadecimal; the position moves past them.
std::string PrintBytesStr(int& position, int end, const uint8_t* bytes, int count);
/// The name of the packet, from the code in its first two bytes (low byte first), and the rest in hexadecimal.
std::string ParseUResponse4Print(const uint8_t* bytes, int length);

inline int Paket2Log()
{
    return 0;
}

inline int ParseAndMakeSysSetFileObjEnaReq()
{
    return 0;
}
