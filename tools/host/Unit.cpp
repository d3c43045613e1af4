/*
 * Turns a line's configuration into the records of its unit and tags, and finds tags by id or
 * number. The records point into vectors and stores of the objects that own them, so the Unit
 * creates every tag first, relates them next and stores the list addresses last.
 */
#include "tools/host/Unit.h"

namespace host {

Tag::Tag(Line& line, const TagConfig& config, uint32_t number)
    : m_line(line), m_id(config.params.get<std::string>("tag_id").value_or("")),
      m_type(config.params.get<int32_t>("tag_type").value_or(0)), m_params(config.params),
      m_conversion(config.conversion)
{
    // Tag::of() gets from a bare record back to its Tag through this pointer, so a Tag must stay
    // at its address.
    m_record.owner = this;
    m_record.number = number;
    m_record.params = m_params.handle();
    m_record.kind = config.kind;
    m_record.conversion = m_conversion ? &*m_conversion : nullptr;
}

void Tag::relateTo(Tag& other)
{
    m_related.push_back(other.record());
    // Set anew after each push_back, which may have moved the array.
    m_record.related = m_related.data();
    m_record.relatedCount = static_cast<uint32_t>(m_related.size());
}

Unit::Unit(Line& line, const LineConfig& config)
    : m_params(config.unit.params), m_description(config.unit.description.begin(), config.unit.description.end())
{
    m_record.number = config.unit.number ? config.unit.number : config.number;
    m_record.params = m_params.count() ? m_params.handle() : 0;

    for (const TagConfig& tagConfig : config.tags) {
        const auto position = static_cast<uint32_t>(m_tags.size() + 1);
        // A deque leaves its elements in place as it grows at the end, so the pointers kept in the
        // maps and lists stay valid. Without a number of its own, the third tag gets 3.
        Tag& tag = m_tags.emplace_back(line, tagConfig, tagConfig.number ? tagConfig.number : position);
        // emplace() keeps an entry that exists, so of several tags with one id the first is found.
        m_tagsById.emplace(tag.id(), &tag);
        if (tagConfig.list == KIV_COMMAND_LIST && !tagConfig.params.get<std::string>("ProtName"))
            m_commandTagsById.emplace(tag.id(), &tag);
        m_lists.at(tagConfig.list).push_back(tag.record());
    }
    // This takes a second pass, as a tag may be related to a later one. Unknown numbers are
    // skipped.
    for (size_t i = 0; i < m_tags.size(); ++i) {
        for (const uint32_t number : config.tags[i].related) {
            if (Tag* const other = findTag(number))
                m_tags[i].relateTo(*other);
        }
    }
    for (size_t list = 0; list < KIV_TAG_LISTS; ++list) {
        m_record.tagCount[list] = static_cast<uint32_t>(m_lists[list].size());
        m_record.tags[list] = m_lists[list].data();
    }
}

Tag* Unit::findTag(const std::string& id)
{
    const auto found = m_tagsById.find(id);
    return found == m_tagsById.end() ? nullptr : found->second;
}

Tag* Unit::findCommandTag(const std::string& id)
{
    const auto found = m_commandTagsById.find(id);
    return found == m_commandTagsById.end() ? findTag(id) : found->second;
}

Tag* Unit::findTag(uint32_t number)
{
    for (Tag& tag : m_tags) {
        if (tag.number() == number)
            return &tag;
    }
    return nullptr;
}

bool Unit::getDescription(kivParamValue& value) const
{
    if (!m_description.empty())
        value = textValue(m_description.data(), m_description.size());
    return !m_description.empty();
}

} // namespace host
