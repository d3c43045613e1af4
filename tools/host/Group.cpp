/*
 * Keeps the lines of a group and publishes them in its record after each change.
 */
#include "tools/host/Group.h"

#include <algorithm>

namespace host {

Group::Group(std::string configPath, uint32_t debugLevel) : m_configPath(std::move(configPath))
{
    m_object.owner = this;
    // The record borrows this text, which stays valid because m_configPath is const and lives as
    // long as the group.
    m_object.configPath = m_configPath.c_str();
    m_object.debugLevel[0] = debugLevel;
    m_record.object = &m_object;
    enable(true);
}

void Group::add(kivLine* line)
{
    m_lines.push_back(line);
    publishLines();
}

void Group::remove(kivLine* line)
{
    m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), line), m_lines.end());
    publishLines();
}

void Group::publishLines()
{
    // Growing the vector may move its array, so the pointer is taken anew each time.
    m_record.lines = m_lines.data();
    m_record.lineCount = static_cast<uint32_t>(m_lines.size());
    m_record.mainLine = m_lines.empty() ? nullptr : m_lines.front();
}

} // namespace host
