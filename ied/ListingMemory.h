#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

/// The names that a name list has given on its earlier pages, kept as sorted hashes: a model's listing may give tens
/// of thousands, and each page is looked up in them. Two names of one listing share a hash about once in 10^11
/// listings of 15,000 names, and the listing is then taken for one that goes round.
class ListingMemory {
public:
    /// Whether an earlier page gave the name.
    bool gaveEarlier(std::string_view name) const;
    /// Of the page at hand; it counts as earlier once the page is taken.
    void note(std::string_view name);
    void takePage();
    /// Forgets the listing, and frees the room that it took.
    void clear();
    /// The room that the hashes take, in bytes.
    std::size_t heldBytes() const;

private:
    std::vector<std::uint64_t> earlier_; ///< Sorted.
    std::vector<std::uint64_t> page_;
    std::vector<std::uint64_t> merged_; ///< Kept for its capacity from page to page, as are the others.
};
