#include "ied/ObjectModel.h"

#include "core/ObjectRef.h"

int ItemList::AddVariable(std::string name)
{
    MyBufValueC* buffer = ObjectOf(name);
    return keys_.AddObject(std::move(name), buffer ? buffer : &buffers_.emplace_back());
}

MyBufValueC& ItemList::ProvideBuffer(int i)
{
    if (!Objects(i))
        keys_.AddObjToString(&buffers_.emplace_back(), i);
    return *Objects(i);
}

int ItemList::EndOfComponents(int i) const
{
    const std::string& variable = Strings(i);
    int end = i + 1;
    while (isComponentOf(Strings(end), variable))
        ++end;
    return end;
}

int ItemList::FindComponent(int i, std::string_view lastPart) const
{
    for (int component = i + 1, end = EndOfComponents(i); component < end; ++component) {
        if (GetLastVar(Strings(component)) == lastPart)
            return component;
    }
    return -1;
}

void ItemList::Clear()
{
    keys_.Clear();
    buffers_.clear();
}

TwoInt ObjectModel::Locate(std::string_view domain, std::string_view item) const
{
    const int device = IndexOf(domain);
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
    for (ItemList* items : *this)
        items->Clear();
}
