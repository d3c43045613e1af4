#pragma once

#include "core/ValueType.h"

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

struct TypeDescription;
struct vuTypeDescC;

/// The type and the current value of one MMS variable, or of one component of a structured variable.
///
/// Numbers are held least significant byte first, a boolean as one byte, everything else as MMS carries it.
/// Bytes that no value has filled are zero.
class MyBufValueC {
public:
    static constexpr int NoSignal = -1;
    static constexpr int NoAccessError = -1;
    /// A type that declares more bytes than this leaves the buffer empty until a value arrives, so that memory
    /// follows what the device has sent and not what it says it might.
    static constexpr int MaxPresetSize = 32;

    MyBufValueC() : bytes_(UntypedSize, '\0') {}
    /// An empty buffer that refuses values of more than `capacity` bytes.
    explicit MyBufValueC(int capacity);

    void SetType(const TypeDescription& description);
    void SetType(const vuTypeDescC& stored);
    /// The parameter is the element count, the declared size (negative: up to) or the width in bits.
    void SetType(ValueType type, int32_t parameter = 1);

    ValueType Type() const { return type_; }
    /// The declared width in bits of an integer, unsigned or floating-point type.
    int Width() const { return parameter_ & UCHAR_MAX; }
    /// The bytes that a floating-point or time type takes.
    int StorageWidth() const { return storageWidth_; }
    /// The bits of a bit string's last byte that are not in use.
    int SpareBits() const { return spareBits_; }

    std::string_view Bytes() const { return bytes_; }
    const uint8_t* RawBytes() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
    int Size() const { return static_cast<int>(bytes_.size()); }
    /// Whether any byte is not zero.
    bool IsNotEmpty() const { return bytes_.find_first_not_of('\0') != std::string::npos; }

    /// Whether a value has been stored, as against the zero bytes that a type starts with.
    bool HasValue() const { return hasValue_; }

    // The stores give 0 and clear Invalid, or give -1, set Invalid and keep the old value.
    /// Refuses a value without bytes.
    int FromBuf(const void* bytes, int count);
    /// Also takes an empty string.
    int StoreString(std::string_view bytes);
    int StoreBits(std::string_view bytes, int spareBits);

    /// Copies the other buffer, unless that has neither bytes nor a type.
    void Assign(const MyBufValueC& other);

    // Each is true when the type and the bytes held allow the conversion.
    /// Also reads booleans and bit strings. An unsigned value of 2^31 or more needs ToINT64.
    bool ToINT(int* result) const;
    bool ToINT64(int64_t* result) const;
    /// A value of more than 4 bytes gives true and leaves the result alone.
    bool ToUINT(unsigned* result) const;
    bool ToFLOAT(float* result) const;
    bool ToDOUBLE(double* result) const;
    bool ToBOOL(int* result) const;
    std::string Tostring() const;

    /// `count` is the room at the destination, and becomes the size; -1 without bytes or without room for them.
    int ToBuf(void* destination, int* count) const;
    bool operator==(const MyBufValueC& other) const;
    bool CmpAsBuf(const void* bytes, int count) const;
    bool IsStruct() const { return type_ == ValueType::Structure; }
    int SetFromstring(std::string_view /*text*/) { return 0; }

    int IdxInSL = NoSignal;          ///< The bound host signal's position in the signal list.
    int AccessError = NoAccessError; ///< The DataAccessError of the last failed write.
    bool Invalid = false;            ///< The last read gave no value, or the last store was refused.
    /// Values that came in one answer or report share it, so that a value knows whether its time came along.
    uint64_t Arrival = 0;

private:
    static constexpr int UntypedSize = 8;

    void presetSize(int64_t size);
    int refuse();

    ValueType type_ = ValueType::None;
    uint8_t spareBits_ = 0;
    bool hasValue_ = false;
    bool holdsBits_ = false; ///< A bit string has been stored.
    int32_t parameter_ = 0;
    int32_t storageWidth_ = 0;
    int32_t fixedCapacity_ = 0; ///< 0: none.
    std::string bytes_;         ///< A string, because it keeps short values without allocating.
};

/// Whether a signed integer of 1 to 63 bits can hold the value.
constexpr bool fitsSigned(int64_t value, int width)
{
    const int64_t limit = int64_t{1} << (width - 1);
    return value >= -limit && value < limit;
}
