#pragma once

#include <filesystem>
#include <string>

namespace host {

/// A new working directory, empty but for logs/, for as long as the object lives.
class ScratchDirectory {
public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    const std::filesystem::path& path() const { return m_path; }
    void write(const std::string& name, const std::string& contents) const;
    /// Empty when there is no such file.
    std::string read(const std::string& name) const;

private:
    const std::filesystem::path m_previous = std::filesystem::current_path();
    std::filesystem::path m_path;
};

} // namespace host
