#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A bit string in MMS order: bit 0 is the most significant bit of the first byte.
class wylBitSet {
public:
    /// That many clear bits; a string of no bits has one byte all the same.
    explicit wylBitSet(int bitCount = 0);

    int BitCount() const { return bitCount_; }
    int ByteCount() const { return static_cast<int>(bytes_.size()); }
    const std::uint8_t* Data() const { return bytes_.data(); }

    /// Takes a received BIT STRING. A count of unused bits that cannot be true never lengthens the string.
    void FromBufMMS(const std::uint8_t* data, int length, int unusedBits);
    /// Resizes to that many clear bits and gives the byte count; -1, and nothing changes, for no bits.
    int REALLOCBUF(int bitCount);

    /// Bit i as 0 or 1; -1 outside the string.
    int GetIdx(int i) const { return has(i) ? (bytes_[i / BitsPerByte] & maskOf(i)) != 0 : -1; }
    /// 0, or -1 outside the string.
    int SetBit(int i);
    int GetOneCount() const;
    /// The first set bit after bit i, or -1; GetOneAfter(-1) is the first of all.
    int GetOneAfter(int i) const;

    // Editing.
    int ResetBit(int i);
    void SetAll();
    bool IsEmpty() const;
    /// 1; 0, and nothing changes, when the other has no bits.
    int Assign(const wylBitSet& other);
    /// 1; 0, and nothing changes, when the sizes differ.
    int OpOR(const wylBitSet& other);
    int OpXOR(const wylBitSet& other);
    /// Appends that many clear bits.
    void Add(int count);
    /// Drops the last bit.
    void Delete();

    // Conversions.
    /// For a string of at most 8 bits.
    bool ToUchar(std::uint8_t& value) const;
    /// For a string of 9 to 16 bits.
    bool ToUshort(std::uint16_t& value) const;
    /// The bits in rows of 16.
    std::string BufToStr() const;
    /// The bytes in hexadecimal.
    std::string BufAsOctStr() const;
    /// Loads whole bytes from hexadecimal text; false, and nothing changes, when it holds none.
    bool FromOctStr(std::string_view text);

private:
    static constexpr int BitsPerByte = 8;
    static int bytesFor(int bitCount) { return (bitCount + BitsPerByte - 1) / BitsPerByte; }
    static unsigned maskOf(int i) { return 0x80u >> (i % BitsPerByte); }
    bool has(int i) const { return i >= 0 && i < bitCount_; }
    template <class Operation>
    int combine(const wylBitSet& other, Operation operation);

    std::vector<std::uint8_t> bytes_;
    int bitCount_ = 0;
};
