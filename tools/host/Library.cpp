/*
 * Loads a line driver and looks up its entry points; a null result throws with the text of
 * dlerror.
 */
#include "tools/host/Library.h"

#include <dlfcn.h>
#include <stdexcept>

namespace host {

namespace {

void* checked(void* result)
{
    if (!result)
        throw std::runtime_error(dlerror());
    return result;
}

} // namespace

Library::Library(const std::string& path) : m_handle(checked(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)), dlclose)
{
    // If a lookup throws, m_handle is already built, so its destructor closes the library again.
    init = reinterpret_cast<decltype(init)>(checked(dlsym(m_handle.get(), "KivInit")));
    run = reinterpret_cast<decltype(run)>(checked(dlsym(m_handle.get(), "KivRun")));
    version = reinterpret_cast<decltype(version)>(checked(dlsym(m_handle.get(), "KivVersion")));
}

} // namespace host
