#include "config/URTxmlBDclasses.h"

#include "config/XmlWalk.h"
#include "core/UMystringOper.h"

namespace {

/// The class names, indexed by RecordClass.
constexpr const char* vuTabClasses[] = {
    "vuRTxmlBD",     "vuTabSigMap",   "vuTabSignal",     "vuTabCl_DS",  "vuTabEnumContent",
    "vuTabNameEnum", "vuTabSigInDS",  "vuTabDataSet",    "vuTabNamPl",  "vuTabLN",
    "vuTabLD",       "vuTabIed",      "vuSelRepByIdIed", "vuTabBitSet", "vuTabMMSProtInfo",
    "vuSigDAElem",   "vuTabDSSignal", "vuSigDaiInUds",   "vuTabLPrj",   "vuTabCmd",
};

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
        else
            record.*member = static_cast<Value>(Str2Int(text));
        return true;
    }

    vuRTxmlBD& record;
    const std::string& text;
};

} // namespace

bool vuRTxmlBD::SetAttFromStr(std::string_view name, const std::string& value)
{
    for (const AttributeRow& row : attributes_) {
        if (MyCompareSTLstringWOreg(row.name, name) == 0)
            return std::visit(Store{*this, value}, row.field);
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
