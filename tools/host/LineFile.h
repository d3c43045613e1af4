#pragma once

#include "tools/host/LineConfig.h"

namespace host {

/// Reads the lines of a line file, with their IED descriptions. Throws std::runtime_error with a text of the form
/// "file:line: what is wrong". Whether the parameters make sense together is for the driver to say.
std::vector<LineConfig> readLineFile(const std::string& path);

} // namespace host
