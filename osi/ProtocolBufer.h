#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/// One PDU in the making: a window of visible bytes in a block that is reused from PDU to PDU.
class AbstractProtocolBufer {
public:
    static constexpr size_t DefaultCapacity = 32768;

    virtual ~AbstractProtocolBufer() = default;

    /// Adds bytes, which must lie outside this buffer, at the end at which it grows.
    virtual void Add(const uint8_t* bytes, size_t count) = 0;
    /// Drops bytes; a count of 0 drops all.
    virtual void ClearBytes(size_t count) = 0;
    /// Adds the other buffer's visible bytes. Returns the capacity.
    size_t Concatenate(const AbstractProtocolBufer& other);
    void Clear();

    /// The cursor stays within the visible bytes. Both return the distance moved.
    size_t MovePosLeft(size_t count);
    size_t MovePosRight(size_t count);
    size_t GetCurrentPos() const { return position_ - start_; }
    /// Hides the bytes before the cursor.
    void NextLayer() { start_ = position_; }
    /// Hides a header, or all that was received of it.
    void Strip(size_t count);

    /// A visible byte; 0 beyond them.
    uint8_t GetByte(size_t index) const { return index < GetSize() ? storage_[start_ + index] : 0; }
    /// The address of a visible byte; null beyond them.
    const uint8_t* Get(size_t index) const { return index < GetSize() ? data() + index : nullptr; }
    const uint8_t* GetStorage(size_t* size) const;
    const uint8_t* data() const { return storage_.get() + start_; }

    size_t GetSize() const { return end_ - start_; }
    size_t GetCapacity() const { return capacity_; }
    /// The visible bytes and those that were stripped in front of them.
    size_t GetTotalSize() const { return end_ - origin_; }
    size_t CountOfInvisibleBytes() const { return start_ - origin_; }

protected:
    explicit AbstractProtocolBufer(size_t length);

    /// Moves the visible bytes to an offset in a new block.
    void relocate(size_t capacity, size_t offset);
    /// Under the address sanitizer, leaves only origin_..end_ of the block readable, so that a read past a PDU's
    /// end stops the program as it would at the end of a block of the PDU's own size.
    void fence();

    size_t capacity_;
    std::unique_ptr<uint8_t[]> storage_;
    // Offsets into the storage, in ascending order. Nothing outside origin_..end_ is ever read.
    size_t origin_ = 0;
    size_t start_ = 0;
    size_t position_ = 0;
    size_t end_ = 0;
};

/// Grows at the back; each layer strips its header from the front.
class IngoingProtocolBufer final : public AbstractProtocolBufer {
public:
    explicit IngoingProtocolBufer(const uint8_t* bytes = nullptr, size_t count = 0);

    void Add(const uint8_t* bytes, size_t count) override;
    /// Drops the bytes before the cursor and zeroes those behind the first `count` that remain.
    void ClearBytes(size_t count) override;
};

/// Grows at the front, where each layer puts its header.
class OutgoingProtocolBufer final : public AbstractProtocolBufer {
public:
    explicit OutgoingProtocolBufer(const uint8_t* bytes = nullptr, size_t count = 0);

    void Add(const uint8_t* bytes, size_t count) override;
    /// Drops the bytes before the cursor and `count` more; nothing when `count` is not below the size.
    void ClearBytes(size_t count) override;
};

/// 16-bit numbers travel big-endian.
inline void Short2Uchar(uint16_t value, uint8_t* bytes)
{
    bytes[0] = static_cast<uint8_t>(value >> 8);
    bytes[1] = static_cast<uint8_t>(value);
}

inline uint16_t Uchar2Short(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

/// The 16-bit number at an index; bytes beyond the visible ones read as 0.
inline uint16_t shortAt(const AbstractProtocolBufer& pdu, size_t index)
{
    const uint8_t bytes[] = {pdu.GetByte(index), pdu.GetByte(index + 1)};
    return Uchar2Short(bytes);
}
