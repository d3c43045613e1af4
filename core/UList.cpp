#include "core/UList.h"

#include <algorithm>

int List::Add(void* item)
{
    const int position = sorted_ ? Indexing(item) : Count();
    items_.insert(items_.begin() + position, item);
    if (!sorted_)
        firstIndex_.emplace(item, position);
    if (Count() > capacity_)
        capacity_ += ListCapacityStep;
    return position;
}

int List::Indexing(const void* item) const
{
    return static_cast<int>(std::upper_bound(items_.begin(), items_.end(), item, std::less<>()) - items_.begin());
}
