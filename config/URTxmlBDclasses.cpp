#include "config/URTxmlBDclasses.h"

#include "config/XmlWalk.h"
#include "core/FormatText.h"
#include "core/UMystringOper.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

/// The class names, indexed by RecordClass.
constexpr const char* vuTabClasses[] = {
    "vuRTxmlBD",     "vuTabSigMap",   "vuTabSignal",     "vuTabCl_DS",  "vuTabEnumContent",
    "vuTabNameEnum", "vuTabSigInDS",  "vuTabDataSet",    "vuTabNamPl",  "vuTabLN",
    "vuTabLD",       "vuTabIed",      "vuSelRepByIdIed", "vuTabBitSet", "vuTabMMSProtInfo",
    "vuSigDAElem",   "vuTabDSSignal", "vuSigDaiInUds",   "vuTabLPrj",   "vuTabCmd",
};

/// The number that the text begins with, read as Str2Int reads it: blanks and a sign first, up to the first character
/// that is no digit, 0 without a digit. Nothing when even 64 bits cannot hold it.
std::optional<int64_t> leadingNumber(const std::string& text)
{
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return number;
}

/// A number that the field's width cannot hold would wrap into another, which the line would write to the device.
/// Read as signed or as unsigned, the bits that the field keeps are the same: -1 is all ones.
template <class Integer>
Integer fieldNumber(const std::string& text)
{
    const long long lowest = std::numeric_limits<std::make_signed_t<Integer>>::min();
    const long long highest = std::numeric_limits<std::make_unsigned_t<Integer>>::max();
    const auto number = leadingNumber(text);
    if (!number || *number < lowest || *number > highest)
        throw UnfitAttribute(
            formatText("cannot hold \"%s\": it takes a whole number from %lld to %lld", text.c_str(), lowest, highest));
    return static_cast<Integer>(*number);
}

/// Converts an attribute's text into the member that a row names.
struct Store {
    bool operator()(AttributeRow::ChildList) const { return false; }

    template <class Value>
    bool operator()(AttributeRow::Member<Value> member) const
    {
        if constexpr (std::is_same_v<Value, std::string>)
            record.*member = text;
        else if constexpr (std::is_same_v<Value, bool>)
            record.*member = Str2Bool(text);
        else if constexpr (std::is_same_v<Value, double>)
            record.*member = Str2Float(text);
        else if (number == AttributeRow::Number::Whole)
            record.*member = fieldNumber<Value>(text);
        else
            record.*member = static_cast<Value>(Str2Int(text));
        return true;
    }

    vuRTxmlBD& record;
    const std::string& text;
    AttributeRow::Number number;
};

} // namespace

bool vuRTxmlBD::SetAttFromStr(std::string_view name, const std::string& value)
{
    for (const AttributeRow& row : attributes_) {
        if (MyCompareSTLstringWOreg(row.name, name) == 0)
            return std::visit(Store{*this, value, row.number}, row.field);
    }
    return false;
}

int vuRTxmlBD::DecodeXML(const TiXmlNode* node)
{
    decodeElementInto(*this, node);
    return 0;
}

int vuRTxmlBD::DecodeElement(const TiXmlNode* child, std::string_view)
{
    if (child->ToText())
        Text = child->ValueStr();
    return 0;
}

const char* vuRTxmlBD::GetClassNameA() const
{
    const auto row = static_cast<size_t>(classId_);
    return row < std::size(vuTabClasses) ? vuTabClasses[row] : "";
}
