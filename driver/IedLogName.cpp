#include "driver/IedLogName.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

constexpr char Extension[] = ".log";

struct NamesInUse {
    std::mutex mutex;
    std::set<std::string> paths;
};

NamesInUse& namesInUse()
{
    static NamesInUse inUse;
    return inUse;
}

/// Whatever the IED's name holds, this is the start of a file name and no path.
std::string safeStem(const std::string& iedName)
{
    constexpr size_t LongestName = 200;
    std::string stem = iedName.substr(0, LongestName);
    std::replace_if(
        stem.begin(), stem.end(), [](unsigned char c) { return c == '/' || c < ' '; }, '_');
    return stem;
}

/// The usual name first; after it the line number set apart, then a count behind that.
std::string candidate(const std::string& stem, uint32_t lineNumber, int attempt)
{
    const std::string line = std::to_string(lineNumber);
    if (attempt == 0)
        return stem + line + Extension;
    return stem + "_" + line + (attempt == 1 ? "" : "_" + std::to_string(attempt)) + Extension;
}

} // namespace

IedLogName::IedLogName(const std::string& directory, const std::string& iedName, uint32_t lineNumber)
    : directory_(directory)
{
    const std::string stem = safeStem(iedName);
    usual_ = candidate(stem, lineNumber, 0);
    NamesInUse& inUse = namesInUse();
    const std::lock_guard lock(inUse.mutex);
    for (int attempt = 0; name_.empty(); ++attempt) {
        if (std::string name = candidate(stem, lineNumber, attempt); inUse.paths.insert(directory + "/" + name).second)
            name_ = std::move(name);
    }
}

IedLogName::~IedLogName()
{
    NamesInUse& inUse = namesInUse();
    const std::lock_guard lock(inUse.mutex);
    inUse.paths.erase(path());
}
