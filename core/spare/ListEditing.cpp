#include "core/UList.h"

#include <algorithm>

namespace {

constexpr char MyEmptyStr[] = "                                 ";
constexpr int BlanksPerLevel = 3;
constexpr int DeepestIndentedLevel = 10;

} // namespace

int List::IndexOf(const void* item) const
{
    if (!sorted_) {
        const auto found = firstIndex_.find(item);
        return found == firstIndex_.end() ? -1 : found->second;
    }
    const auto found = std::lower_bound(items_.begin(), items_.end(), item, std::less<>());
    return found != items_.end() && *found == item ? static_cast<int>(found - items_.begin()) : -1;
}

bool List::Find(const void* item, int& index) const
{
    index = IndexOf(item);
    return index >= 0;
}

int List::Delete(int i)
{
    if (!has(i))
        return Count();
    items_.erase(items_.begin() + i);
    firstIndex_.clear();
    for (int position = 0; !sorted_ && position < Count(); ++position)
        firstIndex_.emplace(items_[position], position);
    return Count();
}

int List::Sort()
{
    std::sort(items_.begin(), items_.end(), [](const void* a, const void* b) { return compOb(a, b) < 0; });
    firstIndex_.clear();
    sorted_ = true;
    return Count();
}

void List::Clear()
{
    if (items_.empty())
        return;
    items_ = std::vector<void*>();
    firstIndex_.clear();
    capacity_ = ListCapacityStep;
}

int compOb(const void* a, const void* b)
{
    if (a == b)
        return 0;
    return std::less<>()(a, b) ? -1 : 1;
}

int FindPtrInList(const void* item, const List& list)
{
    return list.IndexOf(item);
}

const char* GetIdent(int level)
{
    const int blanks = level >= 0 && level <= DeepestIndentedLevel ? BlanksPerLevel * level + 1 : 1;
    return std::end(MyEmptyStr) - 1 - blanks;
}
