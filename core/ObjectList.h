#pragma once

#include "core/UStringList.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

/// What ObjectList and OwningList share: a StringList whose objects are all of type T. T may be incomplete.
template <class T>
class TypedList {
public:
    /// Walks the objects by position, so the list may grow during the walk.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator(const TypedList& list, int position) : list_(&list), position_(position) {}
        T* operator*() const { return list_->Objects(position_); }
        Iterator& operator++()
        {
            ++position_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(*list_, position_++); }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }
        bool operator!=(const Iterator& other) const { return position_ != other.position_; }

    private:
        const TypedList* list_;
        int position_;
    };

    int Count() const { return keys_.Count(); }
    bool IsEmpty() const { return keys_.IsEmpty(); }
    const std::string& Strings(int i) const { return keys_.Strings(i); }
    /// Null out of range.
    T* Objects(int i) const { return static_cast<T*>(keys_.Objects(i)); }
    /// Null when the key is absent.
    T* ObjectOf(std::string_view key) const { return Objects(IndexOf(key)); }
    const StringList& Keys() const { return keys_; }

    int IndexOf(std::string_view key) const { return keys_.IndexOf(key); }
    int IndexOfAfterPos(int pos, std::string_view key) const { return keys_.IndexOfAfterPos(pos, key); }
    int IndexOfAfterPosPartialKey(int pos, std::string_view part) const
    {
        return keys_.IndexOfAfterPosPartialKey(pos, part);
    }

    /// Adds a key without an object.
    int AddString(std::string key) { return keys_.AddString(std::move(key)); }
    void Sorted(bool sorted) { keys_.Sorted(sorted); }

    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, Count()); }

protected:
    static void* untyped(T* object) { return const_cast<void*>(static_cast<const void*>(object)); }

    StringList keys_;
};

/// A keyed list of objects that live elsewhere.
template <class T>
class ObjectList : public TypedList<T> {
public:
    /// The index of the new entry, or -1 when a sorted list already holds the key.
    int AddObject(std::string key, T* object) { return this->keys_.AddObject(std::move(key), this->untyped(object)); }
    int AddObjToString(T* object, int i) { return this->keys_.AddObjToString(this->untyped(object), i); }
    int Delete(int i) { return this->keys_.Delete(i); }
    void Clear() { this->keys_.Clear(); }
};

/// A keyed list that owns its objects. An entry may have none.
template <class T>
class OwningList : public TypedList<T> {
public:
    OwningList() = default;
    OwningList(OwningList&& other) noexcept { swap(other); }
    OwningList& operator=(OwningList&& other) noexcept
    {
        OwningList taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~OwningList() { Clear(); }

    /// The index of the new entry; -1, and the object is destroyed, when a sorted list already holds the key.
    /// Take the key out of the object before the call: the arguments are evaluated in no fixed order.
    int AddObject(std::string key, std::unique_ptr<T> object)
    {
        return AddObjToString(std::move(object), this->AddString(std::move(key)));
    }

    /// Gives entry i this object in place of the one it had; -1, and the object is destroyed, out of range.
    int AddObjToString(std::unique_ptr<T> object, int i)
    {
        if (i < 0 || i >= this->Count())
            return -1;
        deleter_ = [](T* owned) { std::default_delete<T>()(owned); };
        replace(i, object.release());
        return i;
    }

    int Delete(int i)
    {
        replace(i, nullptr);
        return this->keys_.Delete(i);
    }

    void Clear()
    {
        for (int i = 0; i < this->Count(); ++i)
            replace(i, nullptr);
        this->keys_.Clear();
    }

private:
    void replace(int i, T* object)
    {
        T* const previous = this->Objects(i);
        this->keys_.AddObjToString(this->untyped(object), i);
        if (previous)
            deleter_(previous);
    }

    void swap(OwningList& other) noexcept
    {
        this->keys_.Swap(other.keys_);
        std::swap(deleter_, other.deleter_);
    }

    /// Set where an object is added, the only place that needs T complete.
    void (*deleter_)(T*) = nullptr;
};
