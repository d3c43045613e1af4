#include "tools/ied/station/Services.h"

#include <algorithm>
#include <ctime>

namespace sim {
namespace {

using namespace ber;

Bytes attributesOf(const Station::File& file)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(file.modified);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char modified[32];
    std::strftime(modified, sizeof modified, "%Y%m%d%H%M%SZ", &parts);
    return nest(group(1),
                {integer(field(0), static_cast<std::int64_t>(file.content.size())), text(field(1), modified)});
}

/// Whether the name is that of the file itself or of a directory above it.
bool covers(const std::string& name, const std::string& file)
{
    return name.empty() || name == "/" || name == file || startsWith(file, name.back() == '/' ? name : name + "/");
}

} // namespace

Answer Services::listFiles() const
{
    const auto& files = m_station.files;
    Bytes entries;
    std::size_t count = 0;
    bool more = false;
    for (auto file = files.upper_bound(m_request.continueAfter); file != files.end() && !more; ++file) {
        if (!covers(m_request.name(), file->first))
            continue;
        const Bytes entry =
            nest(Sequence, {element(group(0), text(GraphicString, file->first)), attributesOf(file->second)});
        more = count > 0 && (count == m_station.settings.namesPerPage || entries.size() + entry.size() > room());
        if (!more)
            append(entries, entry);
        ++count;
    }
    const bool isDirectory = m_request.name().empty() || m_request.name().back() == '/';
    if (count == 0 && !isDirectory && m_request.continueAfter.empty())
        return fail(error::FileNonExistent);
    return succeed({element(group(0), element(Sequence, entries)), more ? boolean(field(1), true) : Bytes()});
}

Answer Services::openFile()
{
    const auto file = m_station.files.find(m_request.name());
    const auto position = static_cast<std::size_t>(m_request.filePosition);
    if (file == m_station.files.end())
        return fail(error::FileNonExistent);
    if (position > file->second.content.size())
        return fail(error::FilePositionInvalid);
    if (m_station.openFiles() >= m_station.settings.fileHandles)
        return fail(error::CapabilityUnavailable);
    Counters& counters = m_station.counters;
    const auto handle = static_cast<std::int64_t>(++counters.filesOpened);
    m_peer.openFiles[handle] = {file->second.content, position};
    counters.mostOpenFiles = std::max(counters.mostOpenFiles, m_station.openFiles());
    return succeed({integer(field(0), handle), attributesOf(file->second)});
}

Answer Services::readFile()
{
    const auto open = m_peer.openFiles.find(m_request.fileHandle);
    if (open == m_peer.openFiles.end())
        return fail(error::FileOther);
    auto& [content, position] = open->second;
    const std::string data = content.substr(position, std::min(m_station.settings.fileChunk, room()));
    position += data.size();
    return succeed({text(field(0), data), position < content.size() ? Bytes() : boolean(field(1), false)});
}

Answer Services::closeFile()
{
    if (m_peer.openFiles.erase(m_request.fileHandle) == 0)
        return fail(error::FileOther);
    ++m_station.counters.filesClosed;
    return succeed({});
}

} // namespace sim
