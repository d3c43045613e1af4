/*
 * The constructor moves the whole process into a fresh directory and the destructor goes back
 * before deleting it, so nested objects must end in reverse order.
 */
#include "tools/host/ScratchDirectory.h"

#include <cstdlib>
#include <fstream>

namespace host {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory()
{
    std::string name = fs::temp_directory_path() / "kivhost-XXXXXX";
    // mkdtemp replaces the X's in place, so name holds the real path afterwards.
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), name);
    m_path = name;
    fs::current_path(m_path);
    fs::create_directory("logs");
}

ScratchDirectory::~ScratchDirectory()
{
    // A destructor must not throw, so errors are dropped.
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& contents) const
{
    std::ofstream(m_path / name, std::ios::binary) << contents;
}

std::string ScratchDirectory::read(const std::string& name) const
{
    std::ifstream file(m_path / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace host
