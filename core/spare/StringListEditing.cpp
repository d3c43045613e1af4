#include "core/UStringList.h"

#include <algorithm>

void StringList::AddStrings(const StringList& other)
{
    // Counted first, since the other list may be this one.
    const int count = other.Count();
    for (int i = 0; i < count; ++i)
        AddObject(other.Strings(i), other.Objects(i));
}

int StringList::InsertObject(int i, std::string text, void* object)
{
    if (sorted_ || !has(i))
        return AddObject(std::move(text), object);
    insertAt(i, std::move(text), object);
    renumberFrom(i);
    return i + 1;
}

void StringList::Exchange(int i, int j)
{
    if (!has(i) || !has(j))
        return;
    std::swap(items_[i], items_[j]);
    finishEdit();
}

void StringList::Move(int from, int to)
{
    if (!has(from) || to < 0)
        return;
    const auto moved = items_[from];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + std::min(to, Count()), moved);
    finishEdit();
}

int StringList::ChString(int i, std::string text)
{
    if (!has(i))
        return -1;
    replaceText(i, std::move(text));
    finishEdit();
    return i;
}

int StringList::ChStrings(int from, int to, const StringList& other)
{
    if (from < 0 || from > to || !has(to))
        return -1;
    std::vector<std::string> texts;
    for (int i = 0; i < std::min(to - from, other.Count()); ++i)
        texts.push_back(other.Strings(i));
    for (auto& text : texts)
        replaceText(from++, std::move(text));
    finishEdit();
    return 0;
}

void StringList::Assign(const StringList& other)
{
    StringList copy(other);
    copy.capacity_ = (copy.Count() / ListCapacityStep + 1) * ListCapacityStep;
    copy.sorted_ = sorted_;
    copy.finishEdit();
    Swap(copy);
}

void StringList::replaceText(int i, std::string text)
{
    auto node = index_.extract(items_[i]);
    node.key() = std::move(text);
    items_[i] = index_.insert(std::move(node));
}

void StringList::finishEdit()
{
    const auto byText = [](Index::iterator a, Index::iterator b) { return a->first < b->first; };
    sorted_ = sorted_ && std::is_sorted(items_.begin(), items_.end(), byText);
    renumberFrom(0);
}

int Add2StringList(std::unique_ptr<StringList>& list, std::string text, void* object)
{
    if (!list)
        list = std::make_unique<StringList>();
    return list->AddObject(std::move(text), object);
}
