#pragma once

#include "include/kivHost.h"

#include <memory>
#include <string>

namespace host {

/// The entry points of a line driver. Copies share the loaded library, and the last one unloads it.
struct Library {
    /// Throws std::runtime_error when the file cannot be loaded or lacks an entry point.
    explicit Library(const std::string& path);
    /// A driver that is linked into the program.
    Library(decltype(&KivInit) initFunction, decltype(&KivRun) runFunction) : init(initFunction), run(runFunction) {}

    decltype(&KivInit) init = nullptr;
    decltype(&KivRun) run = nullptr;
    decltype(&KivVersion) version = nullptr;

private:
    std::shared_ptr<void> m_handle;
};

} // namespace host
