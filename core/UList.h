#pragma once

#include "core/UStringList.h"

#include <map>
#include <vector>

/// A list of pointers to things that it does not own, searchable by address. A pointer may be added many times.
class List {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return capacity_; }
    /// Null out of range.
    void* Items(int i) const { return has(i) ? items_[i] : nullptr; }
    /// The index of the new item: the last, unless the list is sorted.
    int Add(void* item);

    // Searching and editing.
    /// The first item equal to this one, or -1.
    int IndexOf(const void* item) const;
    bool Find(const void* item, int& index) const;
    /// Gives the new count.
    int Delete(int i);
    int Remove(const void* item) { return Delete(IndexOf(item)); }
    /// From now on the items stand in the order of their addresses; gives the count.
    int Sort();
    void Clear();

private:
    bool has(int i) const { return i >= 0 && i < Count(); }
    /// Where a new item belongs in a sorted list: after its equals.
    int Indexing(const void* item) const;

    std::vector<void*> items_;
    std::map<const void*, int> firstIndex_; ///< of an unsorted list; a sorted one searches its items
    int capacity_ = ListCapacityStep;
    bool sorted_ = false;
};

/// 0, -1 or 1 as a is at, below or above b.
int compOb(const void* a, const void* b);
int FindPtrInList(const void* item, const List& list);
/// The blanks that indent a level of a tree dump.
const char* GetIdent(int level);
