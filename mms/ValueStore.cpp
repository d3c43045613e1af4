#include "mms/ValueStore.h"

#include <algorithm>

namespace {

constexpr int WidestInteger = 32;

Stored storedIf(bool stored)
{
    return stored ? Stored::Whole : Stored::Withheld;
}

/// The string that a value of one of the string kinds holds, and the type of buffer that it goes with.
std::pair<const OCTET_STRING_t*, ValueType> stringOf(const Data& value)
{
    switch (value.present) {
    case Data_PR_floating_point:
        return {&value.choice.floating_point, ValueType::FloatingPoint};
    case Data_PR_octet_string:
        return {&value.choice.octet_string, ValueType::OctetString};
    case Data_PR_visible_string:
        return {&value.choice.visible_string, ValueType::VisibleString};
    case Data_PR_generalized_time:
        return {&value.choice.generalized_time, ValueType::GeneralizedTime};
    case Data_PR_binary_time:
        return {&value.choice.binary_time, ValueType::BinaryTime};
    case Data_PR_mMSString:
        return {&value.choice.mMSString, ValueType::MmsString};
    case Data_PR_utc_time:
        return {&value.choice.utc_time, ValueType::UtcTime};
    default:
        return {nullptr, ValueType::None};
    }
}

int64_t wordOf(const Data& value)
{
    return value.present == Data_PR_integer ? value.choice.integer : static_cast<int64_t>(value.choice.Unsigned);
}

Stored storeNumber(MyBufValueC& buffer, ValueType type, int64_t value)
{
    const int width = buffer.Width();
    if (buffer.Type() != type || width % CHAR_BIT != 0 || width > WidestInteger)
        return Stored::Refused;
    const bool fits = width > 0 && (type == ValueType::Unsigned ? value >> width == 0 : fitsSigned(value, width));
    return storedIf(fits && buffer.FromBuf(&value, width / CHAR_BIT) == 0);
}

/// The octets are the exponent width, then the number with its most significant byte first.
Stored storeFloat(MyBufValueC& buffer, std::string_view octets)
{
    char bytes[sizeof(double)];
    const size_t size = buffer.StorageWidth();
    if ((size != sizeof(float) && size != sizeof(double)) || octets.size() != size + 1)
        return Stored::Withheld;
    std::reverse_copy(octets.begin() + 1, octets.end(), bytes);
    return storedIf(buffer.FromBuf(bytes, static_cast<int>(size)) == 0);
}

Stored storeString(MyBufValueC& buffer, const Data& value)
{
    const auto [string, type] = stringOf(value);
    if (!string)
        return Stored::Refused;
    if (buffer.Type() != type || (type == ValueType::UtcTime && string->size != buffer.StorageWidth()))
        return Stored::Withheld;
    if (type == ValueType::FloatingPoint)
        return storeFloat(buffer, textOf(*string));
    return storedIf(buffer.StoreString(textOf(*string)) == 0);
}

Stored ParseRead4Simple(MyBufValueC& buffer, const Data& value)
{
    switch (value.present) {
    case Data_PR_NOTHING:
        return Stored::Withheld;
    case Data_PR_boolean:
        return storedIf(buffer.Type() == ValueType::Boolean &&
                        buffer.FromBuf(value.choice.boolean ? "\xFF" : "", 1) == 0);
    case Data_PR_bit_string:
        return storedIf(buffer.Type() == ValueType::BitString &&
                        buffer.StoreBits(bytesOf(value.choice.bit_string), value.choice.bit_string.bits_unused) == 0);
    case Data_PR_integer:
        return storeNumber(buffer, ValueType::Integer, wordOf(value));
    case Data_PR_unsigned:
        return storeNumber(buffer, ValueType::Unsigned, wordOf(value));
    default:
        return storeString(buffer, value);
    }
}

/// The device has taken the value, so it stands whatever the model says of its type.
Stored ParseWrite4Simple(MyBufValueC& buffer, const Data& value)
{
    if (value.present == Data_PR_integer || value.present == Data_PR_unsigned) {
        const int64_t word = wordOf(value);
        buffer.FromBuf(&word, sizeof word);
    } else {
        ParseRead4Simple(buffer, value);
    }
    return Stored::Whole;
}

/// Walks a value and the flattened entries of its variable side by side.
class Walk {
public:
    using StoreSimple = Stored (*)(MyBufValueC&, const Data&);

    Walk(vuIedRT& ied, TwoInt position, StoreSimple storeSimple, uint64_t arrival)
        : ied_(ied), domain_(ied.Model.Strings(position.first)), items_(*ied.Model.Objects(position.first)),
          next_(position.second), storeSimple_(storeSimple), mirrors_(IsRepMember(items_.Strings(next_))),
          arrival_(arrival)
    {
    }

    /// Stores the value in the next entry, and moves past that entry's components.
    Stored store(const Data& value)
    {
        const int entry = next_++;
        const int end = items_.EndOfComponents(entry);
        MyBufValueC* buffer = items_.Objects(entry);
        Stored result = Stored::Refused;
        if (value.present == Data_PR_structure)
            result = ParseRead4Struct(end, buffer, *value.choice.structure);
        else if (buffer)
            result = storeSimple(entry, *buffer, value);

        // Components that the value has left without news would go out with old contents.
        for (; (!buffer || buffer->IsStruct()) && next_ < end; ++next_) {
            result = std::max(result, Stored::Withheld);
            if (MyBufValueC* stale = items_.Objects(next_))
                stale->Invalid = true;
        }
        if (buffer) {
            buffer->Invalid = result != Stored::Whole;
            buffer->Arrival = arrival_;
        }
        return result;
    }

private:
    Stored ParseRead4Struct(int end, const MyBufValueC* buffer, const DataList& members)
    {
        Stored result = storedIf(!buffer || buffer->IsStruct() || next_ < end);
        for (const Data& member : itemsOf(members)) {
            if (next_ >= end)
                return Stored::Refused;
            result = std::max(result, store(member));
        }
        return result;
    }

    Stored storeSimple(int entry, MyBufValueC& buffer, const Data& value)
    {
        const Stored result = storeSimple_(buffer, value);
        if (!mirrors_ || result != Stored::Whole)
            return result;
        const std::string& name = items_.Strings(entry);
        if (vuRepCtrlRT* block = ied_.BlockOfAttribute(domain_, name))
            block->Mirror(GetShortRepVarName(name), buffer, ied_.Line->steadyTime());
        return result;
    }

    vuIedRT& ied_;
    const std::string& domain_;
    const ItemList& items_;
    int next_;
    const StoreSimple storeSimple_;
    const bool mirrors_;
    const uint64_t arrival_;
};

/// Nothing of a variable that came in part is taken for good, its quality and time included.
void invalidate(const vuIedRT& ied, TwoInt position)
{
    const ItemList& items = *ied.Model.Objects(position.first);
    for (int i = position.second, end = items.EndOfComponents(i); i < end; ++i) {
        if (MyBufValueC* buffer = items.Objects(i))
            buffer->Invalid = true;
    }
}

} // namespace

Stored storeReceived(vuIedRT& ied, TwoInt position, const AccessResult& result, uint64_t arrival)
{
    static const Data NoValue{};
    const Stored stored = Walk(ied, position, ParseRead4Simple, arrival)
                              .store(result.present == AccessResult_PR_success ? result.choice.success : NoValue);
    if (stored != Stored::Whole)
        invalidate(ied, position);
    return stored;
}

Stored storeWritten(vuIedRT& ied, TwoInt position, const Data& value)
{
    return Walk(ied, position, ParseWrite4Simple, ied.Model.NewArrival()).store(value);
}
