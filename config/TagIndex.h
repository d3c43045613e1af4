#pragma once

#include <cstdint>
#include <vector>

/// An entry of an index by tag number: `id` is the position of the tag's signal or item in its list.
struct TwoIntQ {
    int32_t id = 0;
    int32_t tagNum = 0;
};

/// Orders by tag number: -1, 0 or 1.
int CompIntAndTagNum(const TwoIntQ& a, const TwoIntQ& b);
void sortByTagNum(std::vector<TwoIntQ>& index);

/// The id that goes with the tag number in a sorted index, between `lo` and `hi` inclusive; -1 when there is none.
int FindTagNum(const TwoIntQ* index, int lo, int hi, int tagNum);
int FindTagNum(const std::vector<TwoIntQ>& index, int tagNum);
