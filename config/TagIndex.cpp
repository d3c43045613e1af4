#include "config/TagIndex.h"

#include <algorithm>

int CompIntAndTagNum(const TwoIntQ& a, const TwoIntQ& b)
{
    return (a.tagNum > b.tagNum) - (a.tagNum < b.tagNum);
}

void sortByTagNum(std::vector<TwoIntQ>& index)
{
    std::sort(index.begin(), index.end(),
              [](const TwoIntQ& a, const TwoIntQ& b) { return CompIntAndTagNum(a, b) < 0; });
}

int FindTagNum(const TwoIntQ* index, int lo, int hi, int tagNum)
{
    if (lo > hi)
        return -1;
    const TwoIntQ* end = index + hi + 1;
    const TwoIntQ* found =
        std::partition_point(index + lo, end, [&](const TwoIntQ& pair) { return pair.tagNum < tagNum; });
    return found != end && found->tagNum == tagNum ? found->id : -1;
}

int FindTagNum(const std::vector<TwoIntQ>& index, int tagNum)
{
    return FindTagNum(index.data(), 0, static_cast<int>(index.size()) - 1, tagNum);
}
