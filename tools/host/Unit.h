#pragma once

#include "tools/host/ParamStore.h"

#include <array>
#include <deque>
#include <unordered_map>

namespace host {

class Line;

class Tag {
public:
    Tag(Line& line, const TagConfig& config, uint32_t number);

    kivTag* record() { return &m_record; }
    static Tag& of(kivTag* record) { return *static_cast<Record*>(record)->owner; }

    Line& line() const { return m_line; }
    uint32_t number() const { return m_record.number; }
    /// The parameters `tag_id` and `tag_type`.
    const std::string& id() const { return m_id; }
    int type() const { return m_type; }

    void relateTo(Tag& other);

private:
    struct Record : kivTag {
        Tag* owner;
    };

    Record m_record{};
    Line& m_line;
    const std::string m_id;
    const int m_type;
    ParamStore m_params;
    std::optional<kivConversion> m_conversion;
    std::vector<kivTag*> m_related;
};

/// The one unit of a line, with its tags.
class Unit {
public:
    Unit(Line& line, const LineConfig& config);

    kivUnit* record() { return &m_record; }
    /// Both give the first such tag, or null.
    Tag* findTag(const std::string& id);
    Tag* findTag(uint32_t number);
    /// The first command tag with this id, as the driver tells one (in the command list, without a ProtName);
    /// otherwise the first tag with it, or null.
    Tag* findCommandTag(const std::string& id);
    /// False when there is none.
    bool getDescription(kivParamValue& value) const;

private:
    kivUnit m_record{};
    ParamStore m_params;
    const std::vector<char> m_description;
    std::deque<Tag> m_tags;
    std::unordered_map<std::string, Tag*> m_tagsById;
    std::unordered_map<std::string, Tag*> m_commandTagsById;
    std::array<std::vector<kivTag*>, KIV_TAG_LISTS> m_lists;
};

} // namespace host
