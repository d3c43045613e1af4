#pragma once

#include "core/ObjectList.h"
#include "core/UMystringOper.h"
#include "ied/MyBufValueC.h"

#include <deque>
#include <set>
#include <vector>

/// A position is (logical device, item) in the object model; a half that was not found is negative.
constexpr TwoInt NoPosition{-1, -1};

inline bool isComplete(TwoInt position)
{
    return position.first >= 0 && position.second >= 0;
}

/// The variables of one logical device. Structures are flattened: a variable is followed by its components, depth
/// first. A name can therefore stand twice, once by itself and once inside a structure, but it has one buffer.
class ItemList : public TypedList<MyBufValueC> {
public:
    ItemList() = default;
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    /// Null out of range, and for an entry that is only a name.
    MyBufValueC* Objects(int i) const { return has(i) ? outline_[i].buffer : nullptr; }
    /// Appends an entry that is only a name, and gives its index.
    int AddString(std::string name) { return append(std::move(name), nullptr); }
    void Sorted(bool) = delete;

    /// Appends an entry with the buffer of its name, and gives its index.
    int AddVariable(std::string name);
    /// The buffer of entry i, which gets one if it was only a name.
    MyBufValueC& ProvideBuffer(int i);
    /// The index after the last component of entry i.
    int EndOfComponents(int i) const { return has(i) ? outline_[i].end : i + 1; }
    /// The first component of entry i, at any depth, whose last part is this; -1 when there is none.
    int FindComponent(int i, std::string_view lastPart) const;
    void Clear();

private:
    struct Entry {
        MyBufValueC* buffer;
        int parent; ///< The nearest entry that it is a component of, or -1.
        int end;    ///< The index after its last component.
    };

    bool has(int i) const { return i >= 0 && i < static_cast<int>(outline_.size()); }
    int append(std::string name, MyBufValueC* buffer);

    std::deque<MyBufValueC> buffers_;
    /// What storing a value needs of each entry, in one block: the names of a large model do not fit the cache.
    std::vector<Entry> outline_;
};

/// What is known of the device's variables: an item list for each configured logical device, by MMS domain name.
class ObjectModel : public OwningList<ItemList> {
public:
    TwoInt Locate(std::string_view domain, std::string_view item) const;
    /// The position of "domain/item".
    TwoInt Locate(std::string_view reference) const;
    /// Null for a position that is incomplete or whose entry is only a name.
    MyBufValueC* BufferAt(TwoInt position) const;
    MyBufValueC* GetVarByFullName(std::string_view reference) const { return BufferAt(Locate(reference)); }

    /// Forgets all items; the logical devices stay.
    void ClearLDContentLists();

    /// Marks the logical devices that the device's list of domains lacks, until its next list; gives those newly
    /// marked.
    std::vector<std::string> MarkLackingDomains(const std::vector<std::string>& listed);
    /// Whether the device's last list of domains lacked this one.
    bool LacksDomain(std::string_view domain) const { return lacking_.count(domain) > 0; }
    bool LacksEveryDomain() const { return !IsEmpty() && lacking_.size() == static_cast<size_t>(Count()); }

    /// Tells one answer or report from the others: see MyBufValueC::Arrival.
    uint64_t NewArrival() { return ++lastArrival_; }

private:
    uint64_t lastArrival_ = 0;
    std::set<std::string, std::less<>> lacking_;
};
