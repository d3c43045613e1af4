#pragma once

#include "core/ObjectList.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

class TiXmlNode;
class vuRTxmlBD;

/// The kind of a record: a row of vuTabClasses or, from ServiceBase on, a service class without a row.
enum class RecordClass {
    Base = 0,
    SigMap = 1,
    Signal = 2,
    ClientDataSet = 3,
    EnumContent = 4,
    NameEnum = 5,
    SigInDS = 6,
    DataSet = 7,
    NamPlt = 8,
    LN = 9,
    LD = 10,
    Ied = 11,
    Report = 12,
    BitSet = 13,
    MMSProtInfo = 14,
    SigDAElem = 15,
    DSSignal = 16,
    SigDaiInUds = 17,
    LPrj = 18,
    Cmd = 19,
    ServiceBase = 20,
    ServiceYesNo = 21,
    ServiceWithMax = 22,
    ServiceWithMaxAndMaxAttributes = 23,
    ReportSettings = 26,
    LogSettings = 27,
    GSESettings = 28,
    ConfLNs = 29,
    SettingGroups = 30,
    Services = 31,
};

/// One row of an attribute table: an XML attribute and the member that takes its value.
struct AttributeRow {
    template <class Value>
    using Member = Value vuRTxmlBD::*;
    /// Filled from child elements, never from an attribute.
    struct ChildList {};
    /// What a number's text gives: the low bits that its member keeps, or, for a number that the line writes to the
    /// device as it stands, the whole number, which the member's width must hold read as signed or as unsigned.
    enum class Number { LowBits, Whole };

    template <class Record, class Value>
    constexpr AttributeRow(const char* name, Value Record::*member, Number number = Number::LowBits)
        : name(name), field(static_cast<Member<Value>>(member)), number(number)
    {
    }

    template <class Record, class Child>
    constexpr AttributeRow(const char* name, OwningList<Child> Record::*) : name(name), field(ChildList{})
    {
    }

    const char* name;
    std::variant<ChildList, Member<bool>, Member<int32_t>, Member<double>, Member<std::string>, Member<uint8_t>,
                 Member<uint16_t>, Member<uint32_t>>
        field;
    Number number = Number::LowBits;
};

/// A view of a class's static attribute rows.
class AttributeTable {
public:
    constexpr AttributeTable() = default;
    template <size_t N>
    constexpr AttributeTable(const AttributeRow (&rows)[N]) : rows_(rows), count_(N)
    {
    }

    int count() const { return count_; }
    const AttributeRow& operator[](int index) const { return rows_[index]; }
    const AttributeRow* begin() const { return rows_; }
    const AttributeRow* end() const { return rows_ + count_; }

private:
    const AttributeRow* rows_ = nullptr;
    int count_ = 0;
};

/// Gives a record class its counter of constructions.
template <class Record>
struct Counted {
    Counted() { kdesc.fetch_add(1, std::memory_order_relaxed); }
    Counted(const Counted&) : Counted() {}
    Counted& operator=(const Counted&) = default;

    static inline std::atomic<unsigned> kdesc{0};
};

/// Base of the configuration records: binds a record to an XML element through its class's attribute table.
class vuRTxmlBD {
public:
    virtual ~vuRTxmlBD() = default;

    /// Stores the value in the member bound to the name, whatever its case; false when there is none.
    virtual bool SetAttFromStr(std::string_view name, const std::string& value);
    /// Takes an element's attributes, then its children. Any other node is passed over.
    virtual int DecodeXML(const TiXmlNode* node);
    /// Takes one child node; `name` is its tag, and empty unless it is an element. The base keeps a text child.
    virtual int DecodeElement(const TiXmlNode* child, std::string_view name);
    virtual std::string GetAttribInfo() const;
    virtual std::string GetInfo() const;

    /// Empty for the service classes.
    const char* GetClassNameA() const;
    bool ClassNameIs(std::string_view name) const { return name == GetClassNameA(); }
    /// This record or its nearest ancestor of the named class; null when there is none.
    vuRTxmlBD* GetHostOb(std::string_view className);

    /// Walk the table's child-list rows, giving the row index and -1 at the end.
    int GetFirstList();
    int GetNextList();

    vuRTxmlBD* Parent;
    std::string Text; ///< The element's text content.

protected:
    vuRTxmlBD(vuRTxmlBD* parent, RecordClass classId, AttributeTable attributes = {})
        : Parent(parent), classId_(classId), attributes_(attributes)
    {
    }
    vuRTxmlBD(const vuRTxmlBD&) = default;
    vuRTxmlBD& operator=(const vuRTxmlBD&) = default;

    /// A new record below this one, filled from the element.
    template <class Child>
    std::unique_ptr<Child> decodeChild(const TiXmlNode* element)
    {
        auto child = std::make_unique<Child>(this);
        child->DecodeXML(element);
        return child;
    }

    /// Decodes a child record and lists it under its Key().
    template <class Child>
    void addChild(OwningList<Child>& list, const TiXmlNode* element)
    {
        auto child = decodeChild<Child>(element);
        const std::string key = child->Key();
        list.AddObject(key, std::move(child));
    }

private:
    RecordClass classId_;
    AttributeTable attributes_;
    int listCursor_ = -1;
};
