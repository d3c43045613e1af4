/*
 * Holds parameters as C records that can be fetched by position or by name, with one mutex around
 * each access. The constructor converts typed values and stores them through `set`, which copies
 * names and texts into memory of the store's own. The names and texts handed out point into that
 * memory.
 */
#include "tools/host/ParamStore.h"

#include <cstring>

namespace host {

namespace {

kivParamValue toRecord(const Param& param)
{
    if (const auto* text = std::get_if<std::string>(&param))
        return textValue(text->data(), text->size());
    kivParamValue value{};
    if (const auto* boolean = std::get_if<bool>(&param)) {
        value.type = KIV_PARAM_BOOL;
        value.boolean = *boolean;
    } else if (const auto* integer = std::get_if<int32_t>(&param)) {
        value.type = KIV_PARAM_INTEGER;
        value.integer = *integer;
    } else {
        value.type = KIV_PARAM_DOUBLE;
        value.real = std::get<double>(param);
    }
    return value;
}

} // namespace

// The record only borrows the bytes, so they have to outlive it or be copied, as `set` does.
kivParamValue textValue(const char* bytes, size_t length)
{
    kivParamValue value{};
    value.type = KIV_PARAM_TEXT;
    value.text = {static_cast<uint32_t>(length), bytes};
    return value;
}

ParamStore::ParamStore(const Params& params)
{
    for (const auto& [name, value] : params.entries())
        set(name.c_str(), toRecord(value));
}

uint32_t ParamStore::count() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<uint32_t>(m_entries.size());
}

const char* ParamStore::nameAt(uint32_t index) const
{
    const std::lock_guard lock(m_mutex);
    return index < m_entries.size() ? m_entries[index].name.data() : nullptr;
}

// Leaves `value` untouched when the index is out of range.
bool ParamStore::valueAt(uint32_t index, kivParamValue& value) const
{
    const std::lock_guard lock(m_mutex);
    if (index < m_entries.size())
        value = m_entries[index].value;
    return index < m_entries.size();
}

bool ParamStore::get(const char* name, kivParamValue& value) const
{
    const std::lock_guard lock(m_mutex);
    const size_t index = indexOf(name);
    if (index < m_entries.size())
        value = m_entries[index].value;
    return index < m_entries.size();
}

void ParamStore::set(const char* name, const kivParamValue& value)
{
    const std::lock_guard lock(m_mutex);
    const size_t index = indexOf(name);
    // `indexOf` returns the size for an unknown name, which is just where the new entry lands. The
    // name is copied with its final zero, because `strcmp` needs it.
    if (index == m_entries.size())
        m_entries.push_back({{name, name + std::strlen(name) + 1}, {}, {}});
    Entry& entry = m_entries[index];
    entry.value = value;
    if (value.type == KIV_PARAM_TEXT) {
        const char* const bytes = value.text.data;
        entry.text = std::vector<char>(bytes, bytes + value.text.length);
        // The record still points at the caller's bytes until this line. The copy of "abc" has 3
        // bytes and no final zero, so readers must go by the length.
        entry.value.text.data = entry.text.data();
    }
}

size_t ParamStore::indexOf(const char* name) const
{
    size_t index = 0;
    while (index < m_entries.size() && std::strcmp(m_entries[index].name.data(), name) != 0)
        ++index;
    return index;
}

} // namespace host
