/*
 * Gives a buffer its type, its parameter and a first size. A type comes from an MMS
 * TypeDescription or from the stored model, and both ways end in the SetType that takes a
 * ValueType. That one works out the spare bits and the storage width on which the readers of
 * values depend.
 */
#include "ied/MyBufValueC.h"

#include "asn1/Mms.h"
#include "config/ShortModel.h"
#include "core/UwylTime_ETC.h"

#include <algorithm>

// typeOfCode casts codes straight to ValueType, so the two numberings must agree; this checks the
// last one.
static_assert(static_cast<int>(ValueType::UtcTime) == TypeDescription_PR_utc_time);

namespace {

ValueType typeOfCode(uint32_t code)
{
    return code <= static_cast<uint32_t>(ValueType::UtcTime) ? static_cast<ValueType>(code) : ValueType::None;
}

long parameterOf(const TypeDescription& description)
{
    const auto& choice = description.choice;
    switch (description.present) {
    case TypeDescription_PR_array:
        return choice.array ? choice.array->numberOfElements : 0;
    case TypeDescription_PR_bit_string:
        return choice.bit_string;
    case TypeDescription_PR_integer:
        return choice.integer;
    case TypeDescription_PR_unsigned:
        return choice.Unsigned;
    case TypeDescription_PR_floating_point: {
        const long width = choice.floating_point.format_width & UCHAR_MAX;
        const long exponentWidth = choice.floating_point.exponent_width & UCHAR_MAX;
        // Packs both widths into one number: exponent width 8 and format width 32 give 8 << 8 |
        // 32, which is 2080.
        return exponentWidth << CHAR_BIT | width;
    }
    case TypeDescription_PR_octet_string:
        return choice.octet_string;
    case TypeDescription_PR_visible_string:
        return choice.visible_string;
    case TypeDescription_PR_bcd:
        return choice.bcd;
    case TypeDescription_PR_mMSString:
        return choice.mMSString;
    default:
        return 1;
    }
}

} // namespace

void MyBufValueC::SetType(const TypeDescription& description)
{
    // Where long has 64 bits, a number out of range is held at the limit instead of changing in
    // the cast.
    const long parameter = std::clamp<long>(parameterOf(description), INT32_MIN, INT32_MAX);
    SetType(typeOfCode(description.present), static_cast<int32_t>(parameter));
}

void MyBufValueC::SetType(const vuTypeDescC& stored)
{
    SetType(typeOfCode(stored.type), static_cast<int32_t>(stored.parameter));
    // Must follow the call above, which has just preset the declared size.
    if (type_ == ValueType::OctetString)
        presetSize(1);
}

void MyBufValueC::SetType(ValueType type, int32_t parameter)
{
    type_ = type;
    parameter_ = parameter;
    // Widened first, because the absolute value of INT32_MIN does not fit 32 bits. A negative size
    // is how MMS marks a variable length.
    const int64_t declaredSize = std::abs(static_cast<int64_t>(parameter));
    const int widthInBytes = Width() / CHAR_BIT;

    switch (type) {
    case ValueType::BitString:
        // 13 bits leave 3 spare and take 2 bytes; the outer remainder turns 8 into 0 when the bits
        // fill their bytes.
        spareBits_ = static_cast<uint8_t>((CHAR_BIT - declaredSize % CHAR_BIT) % CHAR_BIT);
        presetSize((declaredSize + spareBits_) / CHAR_BIT);
        break;
    case ValueType::Integer:
    case ValueType::Unsigned:
        if (widthInBytes > 0)
            presetSize(widthInBytes);
        break;
    case ValueType::FloatingPoint:
        if (Width() > 0)
            storageWidth_ = widthInBytes;
        presetSize(storageWidth_);
        break;
    case ValueType::OctetString:
    case ValueType::VisibleString:
        presetSize(declaredSize);
        break;
    case ValueType::MmsString:
        if (parameter > 0)
            presetSize(parameter);
        break;
    case ValueType::BinaryTime:
    case ValueType::UtcTime:
        parameter_ = 1;
        storageWidth_ = type == ValueType::UtcTime ? UTCtimeWyl::Size : TimeOfDayWyl::LongSize;
        presetSize(storageWidth_);
        break;
    case ValueType::Structure:
    case ValueType::Boolean:
    case ValueType::GeneralizedTime:
    case ValueType::ObjId:
        parameter_ = 1;
        [[fallthrough]];
    case ValueType::None:
    case ValueType::Array:
    case ValueType::Bcd:
        presetSize(1);
        break;
    }
}

void MyBufValueC::presetSize(int64_t size)
{
    // A size above MaxPresetSize leaves the buffer empty, so a huge declared size allocates
    // nothing.
    bytes_.resize(size <= MaxPresetSize ? static_cast<size_t>(size) : 0);
}
