#pragma once

#include "include/kivHost.h"

#include <string>
#include <vector>

namespace host {

/// Lines that stand in for each other; the first is the main one. They come and go only while none of them runs.
class Group {
public:
    Group(std::string configPath, uint32_t debugLevel);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    kivGroup* record() { return &m_record; }
    static Group& of(kivGroupObject* object) { return *static_cast<Object*>(object)->owner; }

    /// A group starts enabled. Its lines notice a change in their next pass.
    void enable(bool on) { kivFlags(record()).store(on ? KIV_GROUP_ENABLED : 0); }

    void add(kivLine* line);
    void remove(kivLine* line);
    const std::vector<kivLine*>& lines() const { return m_lines; }

private:
    struct Object : kivGroupObject {
        Group* owner;
    };

    void publishLines();

    alignas(void*) kivGroup m_record{};
    Object m_object{};
    const std::string m_configPath;
    std::vector<kivLine*> m_lines;
};

} // namespace host
