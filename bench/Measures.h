#pragma once

#include "bench/Meters.h"

/// Each measure sets up its own lines, and throws when one does not come up or a value goes astray.
namespace bench {

constexpr uint32_t ReportMembers = 100;
constexpr uint32_t ManyTags = 15000;

struct ReportCost {
    Comparison perReport; ///< The line's thread over the floor.
    double valuesPerSecond;
    double logLinesPerValue;
};

struct Crowd {
    uint64_t valuesSent;
    uint64_t valuesLost; ///< Counted, not thrown.
    double busyCpuPercent;
    double idleCpuPercent;
};

ReportCost measureReportCost();
/// Per value, with 15000 tags over 150.
Comparison measureTagScaling();
/// From KivInit to the end of the connection procedure, with 15000 tags over 1500.
Comparison measureStartupScaling();
/// In seconds, for a control that has to be selected first.
double measureCommandLatency();
/// In KiB.
double measureMemoryPerTag();
/// 256 lines in one process.
Crowd measureCrowd();

} // namespace bench
