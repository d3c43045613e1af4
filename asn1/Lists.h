#pragma once

// The generated SEQUENCE OF structures as C++ ranges.

#include "asn1/Members.h"

#include <asn_SEQUENCE_OF.h>

#include <cstddef>
#include <iterator>
#include <type_traits>

/// A view of the elements of a SEQUENCE OF, valid until the list changes.
template <class T>
class AsnItems {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        explicit iterator(T* const* at = nullptr) : at_(at) {}
        T& operator*() const { return **at_; }
        T* operator->() const { return *at_; }
        iterator& operator++() { return *this = iterator(at_ + 1); }
        iterator operator++(int) { return iterator(at_++); }
        bool operator==(iterator other) const { return at_ == other.at_; }
        bool operator!=(iterator other) const { return at_ != other.at_; }

    private:
        T* const* at_;
    };

    AsnItems(T* const* items, size_t count) : items_(items), count_(count) {}

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& operator[](size_t index) const { return *items_[index]; }
    iterator begin() const { return iterator(items_); }
    iterator end() const { return iterator(items_ + count_); }

private:
    T* const* items_;
    size_t count_;
};

template <class List>
using ElementOf = std::remove_reference_t<decltype(**std::declval<List&>().list.array)>;

/// The elements are const when the list is.
template <class List>
auto itemsOf(List& list)
{
    using Element = std::conditional_t<std::is_const_v<List>, const ElementOf<List>, ElementOf<List>>;
    return AsnItems<Element>(list.list.array, static_cast<size_t>(list.list.count));
}

/// Adds a zeroed element, which the list owns.
template <class List>
ElementOf<List>& append(List& list)
{
    auto* element = allocateZeroed<ElementOf<List>>();
    if (asn_set_add(&list.list, element) != 0) {
        std::free(element);
        throw std::bad_alloc();
    }
    return *element;
}
