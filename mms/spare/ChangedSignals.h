#pragma once

// Delivery in two steps: values are stored and their signals marked, and the marked ones are collected later. The
// line delivers each value as it comes.

#include "ied/UIedClass.h"

class QUuid;

/// The kinds of value of a DataReadResp.
enum class ExtType { Byte = 0, Integer = 1, Unsigned = 2, Float = 3, Double = 4, Block = 7, Unknown = -1 };

/// The value of a signal with its time and quality, detached from the object model.
struct DataReadResp {
    ExtType type = ExtType::Unknown;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;
    std::array<uint8_t, 8> time{};
    uint16_t quality = 0;
};

ExtType TypeMyBufValueC2TypeExt(const MyBufValueC& buffer);
/// Nothing for a signal that is unbound, has no value yet, or is of a type that the record cannot hold.
std::optional<DataReadResp> GetSignalAttribByIdx(const vuIedRT& ied, int signalIndex);

/// The records collected so far, of all IEDs; guarded by CrSecData.
std::vector<DataReadResp>& ListSigChange();
/// Appends the record of a signal to ListSigChange; false when it has none.
bool Add2Glob4ExUser(const vuIedRT& ied, int signalIndex);
void FullClearUnconfList();

/// Stores the values of a report and marks their signals; gives the number of members that could not be stored.
int ParseUnconfirmed(const MMSpdu& pdu, vuIedRT& ied);
/// Delivers the marked signals to the host, and clears their marks.
void FillListChangeN(vuIedRT& ied);

/// The quality of the first byte of a quality string: 0 when its first bit is set, else 0xC0. Gives 1.
int ConvertQuality(uint8_t firstByte, int& quality);
/// The text of the identifier of a status record.
std::string GetStatusIndInfo(const QUuid& identifier);
