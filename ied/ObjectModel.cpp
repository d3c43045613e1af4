/*
 * Keeps the items of each logical device in the order of their adding, with an outline of which
 * item is a component of which. An index means the same item in keys_ and outline_, and both point
 * to buffers that buffers_ owns. Locate turns names into a pair of device and item index, and
 * BufferAt turns that pair into the buffer.
 */
#include "ied/ObjectModel.h"

#include "core/ObjectRef.h"

int ItemList::AddVariable(std::string name)
{
    // A name that is already listed shares its buffer, so both entries show one value. The search
    // has to come before the name is moved away.
    MyBufValueC* buffer = ObjectOf(name);
    return append(std::move(name), buffer ? buffer : &buffers_.emplace_back());
}

MyBufValueC& ItemList::ProvideBuffer(int i)
{
    MyBufValueC*& buffer = outline_.at(i).buffer;
    if (!buffer) {
        buffer = &buffers_.emplace_back();
        // The pointer stands in the outline and in the keys, and both must be set or lookups by
        // name would miss the buffer.
        keys_.AddObjToString(buffer, i);
    }
    return *buffer;
}

int ItemList::append(std::string name, MyBufValueC* buffer)
{
    const int index = Count();
    // The search climbs from the last item through its ancestors. After A, its component B and B's
    // component C, a further component D of A passes C and B and finds A.
    int parent = index - 1;
    while (parent >= 0 && !isComponentOf(name, Strings(parent)))
        parent = outline_[parent].parent;
    keys_.AddObject(std::move(name), buffer);
    outline_.push_back({buffer, parent, index + 1});
    // Each ancestor's range grows to take in the new item: in that example A then ends at 4, while
    // B still ends at 3.
    for (; parent >= 0; parent = outline_[parent].parent)
        outline_[parent].end = index + 1;
    return index;
}

int ItemList::FindComponent(int i, std::string_view lastPart) const
{
    // The range covers components at every depth, and the first match wins, even a nested one that
    // stands before a direct one.
    for (int component = i + 1, end = EndOfComponents(i); component < end; ++component) {
        if (GetLastVar(Strings(component)) == lastPart)
            return component;
    }
    return -1;
}

void ItemList::Clear()
{
    // The pointers go before the buffers that they point to. Pointers to buffers that callers have
    // kept are invalid afterwards.
    keys_.Clear();
    outline_.clear();
    buffers_.clear();
}

TwoInt ObjectModel::Locate(std::string_view domain, std::string_view item) const
{
    const int device = IndexOf(domain);
    // Only an unknown domain gives NoPosition. With a known one the first index is valid even if
    // the item is not found, so callers have to check the second as well.
    return device < 0 ? NoPosition : TwoInt{device, Objects(device)->IndexOf(item)};
}

TwoInt ObjectModel::Locate(std::string_view reference) const
{
    const auto ref = ObjectRef::parse(reference);
    return ref ? Locate(ref->domain, ref->item) : NoPosition;
}

MyBufValueC* ObjectModel::BufferAt(TwoInt position) const
{
    const ItemList* items = Objects(position.first);
    return items ? items->Objects(position.second) : nullptr;
}

void ObjectModel::ClearLDContentLists()
{
    // The domains keep their indices, but item indices found earlier no longer hold.
    for (ItemList* items : *this)
        items->Clear();
}
