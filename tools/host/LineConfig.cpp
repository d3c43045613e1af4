/*
 * Keeps named parameters in a list ordered by first setting, and builds tag configurations from
 * them. Both tag makers begin with defaults and lay the caller's parameters over them, so the
 * caller wins wherever names meet.
 */
#include "tools/host/LineConfig.h"

#include <algorithm>

namespace host {

namespace {

template <class Entries>
auto findEntry(Entries& entries, const std::string& name)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
}

// When `further` gives ProtName as "B", signal tag "A" keeps its tag_id and gets ProtName "B",
// still in third place.
TagConfig tagWith(Params params, const Params& further)
{
    TagConfig tag;
    tag.params = std::move(params);
    for (const auto& [name, value] : further.entries())
        tag.params.set(name, value);
    return tag;
}

} // namespace

void Params::set(const std::string& name, Param value)
{
    if (const auto entry = findEntry(m_entries, name); entry != m_entries.end())
        entry->second = std::move(value);
    else
        m_entries.emplace_back(name, std::move(value));
}

void Params::erase(const std::string& name)
{
    // Erasing a name that is not there does nothing.
    if (const auto entry = findEntry(m_entries, name); entry != m_entries.end())
        m_entries.erase(entry);
}

TagConfig signalTag(const std::string& id, int type, const Params& further)
{
    return tagWith({{"tag_id", id}, {"tag_type", type}, {"ProtName", id}}, further);
}

TagConfig commandTag(const std::string& id, int type, const Params& further)
{
    TagConfig tag = tagWith({{"tag_id", id}, {"tag_type", type}}, further);
    tag.list = KIV_COMMAND_LIST;
    tag.kind = KIV_TAG_ACKNOWLEDGED;
    return tag;
}

} // namespace host
