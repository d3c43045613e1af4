#pragma once

#include <array>
#include <cstdint>

/// The name of an IED status, for the log.
const char* GetTextIedStatByNum(int code);

/// An internal packet kind.
struct ExPduDesc {
    uint64_t number; ///< The row's index.
    uint64_t code;
    const char* name;
};

constexpr int FullPduDescCount = 64;
/// Read it only after SortFullPduDesc.
extern std::array<ExPduDesc, FullPduDescCount> FullPduDesc;

/// Sorts FullPduDesc by code and renumbers its rows. Only the first call does so; any thread may call.
void SortFullPduDesc();
/// Orders by code: -1, 0 or 1.
int CompExPduDesc(const ExPduDesc& a, const ExPduDesc& b);
/// Index of the row with that code in a sorted table, between `lo` and `hi` inclusive; -1 when there is none.
int FindExPduDesc(const ExPduDesc* table, int lo, int hi, uint32_t code);
