/*
 * Keeps a device's variables in one map by full name and links them into trees of parents and
 * children. addDomain must come before add, which refuses names in unknown domains; add then has
 * create build any missing ancestors. Values sit in the leaves, so reading gathers them up the
 * tree and writing spreads them down. Map nodes do not move on insertion, so the pointers between
 * variables stay valid.
 */
#include "tools/ied/station/Model.h"

#include <algorithm>

namespace sim {

Value Variable::read() const
{
    Value value = own;
    for (const Variable* child : children)
        value.items.push_back(child->read());
    return value;
}

void Variable::write(const Value& value)
{
    if (children.empty())
        own.assign(value);
    // Components match children by position, not by name, so the value must follow the order that
    // reorder may have changed.
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->write(value[i]);
}

std::string Variable::functionalConstraint() const
{
    if (!parent)
        return {};
    // Climbs until the parent is a root: from LD0/LLN0$ST$Beh$q through Beh to ST. A root itself
    // yields an empty string.
    return parent->parent ? parent->functionalConstraint() : name();
}

DataSet::DataSet(std::string setName, std::vector<const Variable*> variables, bool mayBeDeleted)
    : name(std::move(setName)), members(std::move(variables)), deletable(mayBeDeleted)
{
    // A variable listed twice keeps both positions, hence the multimap.
    for (std::size_t i = 0; i < members.size(); ++i)
        positions.emplace(members[i], i);
}

std::vector<std::string> DataSet::memberNames() const
{
    std::vector<std::string> names;
    for (const Variable* member : members)
        names.push_back(member->reference);
    return names;
}

void Model::addDomain(const std::string& logicalDevice)
{
    if (m_domains.empty())
        m_firstDomain = m_iedName + logicalDevice;
    m_domains.emplace(m_iedName + logicalDevice, logicalDevice);
}

std::string Model::fullName(const std::string& reference) const
{
    const std::size_t slash = reference.find('/');
    if (reference.empty() || slash == 0 || reference[0] == '@')
        return reference;
    if (slash == reference.npos)
        return m_firstDomain + "/" + reference;
    // With IED name IED1 and domain IED1LD0, LD0/LLN0 becomes IED1LD0/LLN0, while the full form
    // stays as it is. The recursion in add relies on that.
    return m_domains.count(reference.substr(0, slash)) ? reference : m_iedName + reference;
}

Variable& Model::add(const std::string& reference, const Value& value)
{
    const std::string name = fullName(reference);
    if (!m_domains.count(name.substr(0, name.find('/'))) || find(name))
        throw std::invalid_argument(name + " exists already, or its logical device does not");
    Variable& variable = create(name);
    if (value.kind == Value::Kind::Structure) {
        for (const Value& component : value.items)
            add(name + "$" + component.name, component);
    } else {
        // Assigning the value replaces the name that create took from the reference, so a copy is
        // kept to restore it.
        const std::string ownName = variable.name();
        variable.own = value;
        variable.own.name = ownName;
    }
    return variable;
}

void Model::reorder(const std::string& reference, const std::vector<std::pair<std::string, Value>>& components)
{
    Variable& structure = get(reference);
    std::vector<Variable*> ordered;
    for (const auto& [name, value] : components) {
        const std::string full = structure.reference + "$" + name;
        Variable* component = find(full);
        if (!component)
            component = &add(full, value);
        ordered.push_back(component);
    }
    // Children a, b, c and the list c, d give c, d, a, b: unlisted children keep their order at
    // the end.
    for (Variable* component : structure.children) {
        if (std::find(ordered.begin(), ordered.end(), component) == ordered.end())
            ordered.push_back(component);
    }
    structure.children = std::move(ordered);
}

Variable& Model::create(const std::string& name)
{
    const auto [place, isNew] = m_variables.try_emplace(name);
    Variable& variable = place->second;
    if (!isNew)
        return variable;
    const std::size_t separator = name.find_last_of("$/");
    variable.reference = name;
    variable.own.name = name.substr(separator + 1);
    // The recursion makes each missing ancestor and stops at the slash, which leaves the logical
    // node as a root.
    if (name[separator] == '$') {
        variable.parent = &create(name.substr(0, separator));
        variable.parent->children.push_back(&variable);
    }
    return variable;
}

Variable* Model::find(const std::string& name)
{
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? nullptr : &found->second;
}

Variable& Model::get(const std::string& reference)
{
    if (Variable* variable = find(fullName(reference)))
        return *variable;
    throw std::invalid_argument("no variable " + fullName(reference));
}

Variable* Model::companion(const Variable& variable, const std::string& name)
{
    // The nearest match wins: for Pos$stVal and q, Pos$stVal$q is tried first, then Pos$q, and so
    // on up to the root.
    for (const Variable* level = &variable; level; level = level->parent)
        if (Variable* found = find(level->reference + "$" + name))
            return found;
    return nullptr;
}

} // namespace sim
