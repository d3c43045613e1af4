#include "core/UMystringOper.h"
#include "core/UStringList.h"

#include <fstream>

namespace {

constexpr int MaxLineLength = 499;

} // namespace

void StringList::LoadFromFile(const std::string& fileName)
{
    std::ifstream file(fileName);
    LoadFromFile(file);
}

void StringList::LoadFromFile(std::istream& stream)
{
    // A line that is too long fails the stream: its beginning is the last entry.
    while (stream.good()) {
        char buffer[MaxLineLength + 1] = {};
        stream.getline(buffer, sizeof buffer);
        std::string line(buffer);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            AddString(std::move(line));
    }
}

void StringList::SaveToFile(const std::string& fileName) const
{
    std::ofstream file(fileName);
    SaveToFile(file);
}

void StringList::SaveToFile(std::ostream& stream) const
{
    for (const auto item : items_)
        stream << item->first << std::endl;
}

void stdstr2StringList(std::string_view text, StringList& list)
{
    constexpr std::string_view lineEnd = "\r\n";
    for (auto end = text.find(lineEnd); end != std::string_view::npos; end = text.find(lineEnd)) {
        list.AddString(std::string(text.substr(0, end)));
        text.remove_prefix(end + lineEnd.size());
    }
    if (!text.empty())
        list.AddString(TrimStr(text));
}
