/*
 * Recognises names that an earlier page of a listing has given, by comparing hashes. The names of
 * a page are noted while it is read, and gaveEarlier finds them only after takePage has merged
 * them into the earlier ones. A new listing needs clear() first, or the names of the old one still
 * count.
 */
#include "ied/ListingMemory.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

std::uint64_t hashOf(std::string_view name)
{
    return std::hash<std::string_view>()(name);
}

} // namespace

bool ListingMemory::gaveEarlier(std::string_view name) const
{
    return std::binary_search(earlier_.begin(), earlier_.end(), hashOf(name));
}

void ListingMemory::note(std::string_view name)
{
    page_.push_back(hashOf(name));
}

void ListingMemory::takePage()
{
    std::sort(page_.begin(), page_.end());
    merged_.clear();
    // Merging needs both inputs sorted and leaves the result sorted, which binary_search relies
    // on.
    std::merge(earlier_.begin(), earlier_.end(), page_.begin(), page_.end(), std::back_inserter(merged_));
    earlier_.swap(merged_);
    page_.clear();
}

void ListingMemory::clear()
{
    // Swapping with an empty vector gives the memory back, whereas the vector's own clear() would
    // keep the capacity.
    for (std::vector<std::uint64_t>* hashes : {&earlier_, &page_, &merged_})
        std::vector<std::uint64_t>().swap(*hashes);
}

std::size_t ListingMemory::heldBytes() const
{
    return (earlier_.capacity() + page_.capacity() + merged_.capacity()) * sizeof(std::uint64_t);
}
