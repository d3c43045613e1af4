#pragma once

#include "bench/SendLog.h"

namespace bench {

/// Serves the devices of so many lines, each with one report block, and lets every device send 1000 stamped values a
/// second for a while once the lines are up. Runs in a process of its own, so that the devices' processor time and
/// heap stay apart from the driver's.
void serveDevices(uint32_t count, SendLog& log);

} // namespace bench
