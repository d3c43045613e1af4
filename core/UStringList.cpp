#include "core/UStringList.h"

#include "core/UMystringOper.h"

#include <algorithm>

StringList::StringList(const StringList& other) : capacity_(other.capacity_)
{
    for (const auto item : other.items_)
        insertAt(Count(), item->first, item->second.object);
    sorted_ = other.sorted_;
}

StringList& StringList::operator=(StringList other) noexcept
{
    Swap(other);
    return *this;
}

void StringList::Swap(StringList& other) noexcept
{
    index_.swap(other.index_);
    items_.swap(other.items_);
    std::swap(capacity_, other.capacity_);
    std::swap(sorted_, other.sorted_);
}

const std::string& StringList::noText()
{
    static const std::string empty;
    return empty;
}

int StringList::AddObject(std::string text, void* object, bool /*keepIndex*/)
{
    const int position = sorted_ ? Indexing(text) : Count();
    if (has(position) && Strings(position) == text)
        return -1;
    insertAt(position, std::move(text), object);
    return position;
}

void StringList::insertAt(int position, std::string text, void* object)
{
    // Room comes first, so that running out of memory leaves no entry behind in the index alone.
    if (items_.size() == items_.capacity())
        items_.reserve(2 * items_.size() + 1);
    const auto entry = index_.emplace_hint(index_.end(), std::move(text), Entry{object, position});
    items_.insert(items_.begin() + position, entry);
    if (Count() > capacity_)
        capacity_ += ListCapacityStep;
}

int StringList::AddObjToString(void* object, int i)
{
    if (!has(i))
        return -1;
    items_[i]->second.object = object;
    return i;
}

int StringList::Indexing(std::string_view text) const
{
    const auto isBefore = [](Index::iterator item, std::string_view sought) { return item->first < sought; };
    return static_cast<int>(std::lower_bound(items_.begin(), items_.end(), text, isBefore) - items_.begin());
}

int StringList::IndexOf(std::string_view text) const
{
    if (sorted_) {
        const int position = Indexing(text);
        return has(position) && Strings(position) == text ? position : -1;
    }
    const auto entry = index_.lower_bound(text);
    return entry != index_.end() && entry->first == text ? entry->second.position : -1;
}

bool StringList::Find(std::string_view text, int& index) const
{
    index = IndexOf(text);
    return index >= 0;
}

int StringList::IndexOfAfterPos(int pos, std::string_view text) const
{
    for (int i = pos; has(i); ++i)
        if (Strings(i) == text)
            return i;
    return -1;
}

int StringList::IndexOfAfterPosPartialKey(int pos, std::string_view key) const
{
    for (int i = pos; has(i); ++i)
        if (contains(Strings(i), key))
            return i;
    return -1;
}

void StringList::Sorted(bool sorted)
{
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    if (!sorted) {
        renumberFrom(0);
        return;
    }
    auto entry = index_.begin();
    for (auto& item : items_)
        item = entry++;
}

void StringList::Clear()
{
    if (IsEmpty())
        return;
    items_.clear();
    items_.shrink_to_fit();
    index_.clear();
    capacity_ = ListCapacityStep;
}

int StringList::Delete(int i)
{
    const int countBefore = Count();
    if (has(i)) {
        index_.erase(items_[i]);
        items_.erase(items_.begin() + i);
        renumberFrom(i);
    }
    return countBefore;
}

void StringList::renumberFrom(int position)
{
    for (int i = position; i < Count(); ++i)
        items_[i]->second.position = i;
}
