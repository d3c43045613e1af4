#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The figure that the lists report as their capacity moves in steps of this many entries.
constexpr int ListCapacityStep = 50;

/// A list of texts, each with an optional object that the list does not own, searchable by text in O(log n).
/// Texts compare as unsigned bytes. An index out of range is never an error. There is no lock: any number of
/// threads may read a list that nobody changes.
class StringList {
public:
    StringList() = default;
    explicit StringList(int capacity) : capacity_(capacity) {}
    StringList(const StringList& other);
    StringList(StringList&& other) noexcept { Swap(other); }
    StringList& operator=(StringList other) noexcept;

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    int Capacity() const { return capacity_; }
    bool IsSorted() const { return sorted_; }
    /// The text of entry i, valid for as long as that entry is; empty out of range.
    const std::string& Strings(int i) const { return has(i) ? items_[i]->first : noText(); }
    void* Objects(int i) const { return has(i) ? items_[i]->second.object : nullptr; }

    /// The index of the new entry, or -1 when a sorted list already holds the text.
    /// Keeping the index costs so little that it is kept even when keepIndex does not ask for it.
    int AddObject(std::string text, void* object, bool keepIndex = true);
    int AddString(std::string text) { return AddObject(std::move(text), nullptr); }
    /// Sets the object of entry i; gives i, or -1 out of range.
    int AddObjToString(void* object, int i);

    /// The index of the text, or -1. Of equal texts it finds the oldest.
    int IndexOf(std::string_view text) const;
    bool Find(std::string_view text, int& index) const;
    /// The first entry from pos on that equals the text, or -1.
    int IndexOfAfterPos(int pos, std::string_view text) const;
    /// The first entry from pos on that contains the key, or -1.
    int IndexOfAfterPosPartialKey(int pos, std::string_view key) const;

    /// A sorted list keeps its entries in text order and refuses a text that it holds.
    void Sorted(bool sorted);
    void Clear();
    /// Gives the count before the removal.
    int Delete(int i);
    void Swap(StringList& other) noexcept;

    // Editing. A sorted list that an edit puts out of order becomes an unsorted one.
    void AddStrings(const StringList& other);
    /// Gives i + 1; an empty or sorted list, or an i outside the list, adds as AddObject does.
    int InsertObject(int i, std::string text, void* object);
    int Insert(int i, std::string text) { return InsertObject(i, std::move(text), nullptr); }
    void Exchange(int i, int j);
    void Move(int from, int to);
    int ChString(int i, std::string text);
    /// Replaces the texts from `from` up to, not including, `to` by the first texts of the other list.
    int ChStrings(int from, int to, const StringList& other);
    void Assign(const StringList& other);

    // One text a line.
    void LoadFromFile(const std::string& fileName);
    void LoadFromFile(std::istream& stream);
    void SaveToFile(const std::string& fileName) const;
    void SaveToFile(std::ostream& stream) const;

private:
    struct Entry {
        void* object;
        int position; ///< in items_; not kept up while the list is sorted
    };
    using Index = std::multimap<std::string, Entry, std::less<>>;

    static const std::string& noText();
    bool has(int i) const { return i >= 0 && i < Count(); }
    /// Where the text stands or belongs in a sorted list.
    int Indexing(std::string_view text) const;
    void insertAt(int position, std::string text, void* object);
    void replaceText(int i, std::string text);
    void renumberFrom(int position);
    void finishEdit();

    Index index_;                        ///< owns the entries, in text order
    std::vector<Index::iterator> items_; ///< the entries in list order
    int capacity_ = ListCapacityStep;
    bool sorted_ = false;
};

/// Adds to the list, which is created first when there is none.
int Add2StringList(std::unique_ptr<StringList>& list, std::string text, void* object);
/// Adds the lines of a text with CR LF line ends; an unfinished last line is trimmed.
void stdstr2StringList(std::string_view text, StringList& list);
