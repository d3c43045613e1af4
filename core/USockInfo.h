#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A growable block of bytes, of which the first Length() are in use.
class MyBuf {
public:
    static constexpr int DefaultCapacity = 32768;

    /// A zeroed block; a capacity below 1 means the default.
    explicit MyBuf(int capacity = DefaultCapacity) : block_(capacity < 1 ? DefaultCapacity : capacity) {}
    MyBuf(const MyBuf&) = default;
    MyBuf& operator=(const MyBuf&) = default;

    std::uint8_t* Data() { return block_.data(); }
    const std::uint8_t* Data() const { return block_.data(); }
    int Length() const { return length_; }
    int Capacity() const { return static_cast<int>(block_.size()); }

    void Clear() { length_ = 0; }
    /// Says how much of the block is in use after writing through Data(); 0, or -1 for a length that it cannot hold.
    int SetLength(int length);
    /// Raises the capacity and keeps the bytes; 0, or -1 when it is that large already.
    int ExtendBuf(int capacity);
    /// Appends, raising the capacity to just what is needed; gives 0.
    int Add(const void* data, int count);
    int Add(const MyBuf& other) { return Add(other.Data(), other.Length()); }

    // Editing and inspection.
    /// Replaces the contents.
    void Update(const void* data, int count);
    /// Byte i; the first byte of the block when i is outside the contents.
    std::uint8_t operator[](int i) const;
    /// Moves the contents that many places towards the end, unless they would then reach the capacity.
    void operator>>(int places);
    /// Drops that many bytes from the start.
    void operator<<(int places);
    /// Reads a big-endian number of up to 4 bytes, which at least one more byte follows; 0 or -1.
    int ByteToInt(int position, int count, void* destination) const;
    /// The address of byte i; null outside the contents.
    std::uint8_t* getPBuf(int i) { return has(i) ? Data() + i : nullptr; }
    /// Appends a hexadecimal dump of at most count and limit bytes from start; gives the index of the last.
    int MakePrintValue(std::string& text, int count, int start, int limit) const;

protected:
    struct WithoutBlock {};
    explicit MyBuf(WithoutBlock) {}
    bool has(int i) const { return i >= 0 && i < length_; }

private:
    std::vector<std::uint8_t> block_;
    int length_ = 0;
};
