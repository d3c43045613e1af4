#pragma once

#include "tools/ied/Value.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace sim {

class Control;
class ReportBlock;

/// A named variable at any level, from a logical node down to an attribute.
struct Variable {
    std::string reference;
    Variable* parent = nullptr;
    std::vector<Variable*> children;
    Value own; ///< The value of an attribute; of a structure only the name.
    bool readOnly = false;
    ReportBlock* block = nullptr; ///< Set on the variable that is the block.
    Control* control = nullptr;   ///< Set on the control's CO object.

    const std::string& name() const { return own.name; }
    Value read() const;
    /// Takes a value that its type admits.
    void write(const Value& value);
    /// The second part of its item name, such as "ST".
    std::string functionalConstraint() const;
};

struct DataSet {
    DataSet(std::string name, std::vector<const Variable*> members, bool deletable);
    std::vector<std::string> memberNames() const;

    std::string name;
    std::vector<const Variable*> members;
    std::unordered_multimap<const Variable*, std::size_t> positions;
    bool deletable;
};

using DataSets = std::map<std::string, std::shared_ptr<const DataSet>>;

/// The variables of a device, sorted by their full names.
class Model {
public:
    explicit Model(std::string iedName) : m_iedName(std::move(iedName)) {}

    void addDomain(const std::string& logicalDevice);
    /// Completes the short forms of a reference.
    std::string fullName(const std::string& reference) const;
    Variable& add(const std::string& reference, const Value& value);
    /// See Device::reorder.
    void reorder(const std::string& reference, const std::vector<std::pair<std::string, Value>>& components);
    /// By a name from the wire.
    Variable* find(const std::string& fullName);
    /// By any form of reference; throws when it is unknown.
    Variable& get(const std::string& reference);
    /// The attribute with this name, such as q, of the data object that a variable belongs to.
    Variable* companion(const Variable& variable, const std::string& name);

    const std::map<std::string, std::string>& domains() const { return m_domains; }
    const std::map<std::string, Variable>& variables() const { return m_variables; }

private:
    Variable& create(const std::string& fullName);

    std::string m_iedName;
    std::string m_firstDomain;
    std::map<std::string, std::string> m_domains; ///< The name of each domain's logical device.
    std::map<std::string, Variable> m_variables;
};

} // namespace sim
