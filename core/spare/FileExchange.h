#pragma once

// The records that a file-exchange peer sends and receives. Serialised, their fields follow each other without
// gaps, in the machine's byte order. Readers give the count of bytes read; readers and writers alike give -1 for
// a length beyond its field. A writer's buffer has room for the record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// A text field and the length of what it holds.
template <std::size_t Size>
struct CountedText {
    std::uint16_t length = 0;
    std::array<char, Size> text{};

    bool fits() const { return length <= Size; }
};
using ExchangeText = CountedText<256>;

struct DatGetFileAttribReq {
    std::uint16_t request = 0;
    ExchangeText first;
    ExchangeText second; ///< may be missing from the serialised form
};

struct FileInfo4Ex {
    std::uint16_t total = 0; ///< the serialised length
    ExchangeText name;
    std::uint32_t size = 0;
    CountedText<16> date; ///< of the last modification
};

struct DataGetFileReq {
    std::uint16_t request = 0;
    std::uint32_t word = 0;
    ExchangeText text;
};

struct DataGetFileResp {
    std::uint16_t word = 0;
    std::uint8_t byte = 0;
    std::vector<std::uint8_t> bytes;
};

int InitGetFileAttribReq(DatGetFileAttribReq& request);
/// 0 for less than the request word; -1 when the buffer ends inside a later field.
int GetFileAttribReqFromBuf(DatGetFileAttribReq& request, const std::uint8_t* buffer, int size);

/// Clears the record and sets the default date, whose length it gives.
int InitFileInfo4Ex(FileInfo4Ex& info);
int SetszTotal4FileInfo4Ex(FileInfo4Ex& info);
/// Writes at position and gives the position after the record, to which it moves.
int ToBuf4ExUser(const FileInfo4Ex& info, std::uint8_t* buffer, int& position);
/// Reads the fields that are there whole; -1 when not even the total is.
int FileInfo4ExFromBuf(FileInfo4Ex& info, const std::uint8_t* buffer, int size);
void FileInfo4Ex2Str(const FileInfo4Ex& info, std::string& text);

int DataGetFileReq2Buf(const DataGetFileReq& request, std::uint8_t* buffer);
/// Reads the fields that are there whole.
int Buf2DataGetFileReq(const std::uint8_t* buffer, DataGetFileReq& request, int size);
int DataGetFileResp2Buf(const DataGetFileResp& response, std::uint8_t* buffer);
