#pragma once

#include "bench/Meters.h"

/// Each measure sets up its own lines, and throws when one does not come up or a value goes astray.
namespace bench {

constexpr uint32_t ReportMembers = 100;
constexpr uint32_t ManyTags = 15000;

struct ReportCost {
    Comparison perReport;     ///< The line's thread over the floor of the codec.
    Comparison overWalk;      ///< The same, over the floor of a walk through the bytes.
    Comparison codecOverWalk; ///< The one floor over the other.
    double valuesPerSecond;
    double logLinesPerValue;
};

/// Lines with 1000 values a second each; times in seconds, processor time in seconds or in cores.
struct Crowd {
    uint64_t valuesSent;
    uint64_t valuesLost; ///< Counted, not thrown.
    uint64_t valuesLate; ///< Later than Delays::LateAfter.
    double medianDelay;
    double p99Delay;
    double mostDelay;
    double startupCpu; ///< Of the lines' process, from the first KivInit until every line has its values.
    double driverCpu;  ///< Of the lines' process, from the first report until the last value.
    double driverCores;
    double devicesCores; ///< Of the devices' process, while they send.
    double idleCores;    ///< Of both processes, when the devices have stopped.
};

ReportCost measureReportCost();
/// The line's processor time per value at ten reports a second, over that in a flood of them.
Comparison measureQuietCost();
/// Per value, with 15000 tags over 150.
Comparison measureTagScaling();
/// From KivInit to the end of the connection procedure, with 15000 tags over 1500.
Comparison measureStartupScaling();
/// In seconds, for a control that has to be selected first.
double measureCommandLatency();
/// In KiB.
double measureMemoryPerTag();
/// So many lines in one process, their devices in another.
Crowd measureCrowd(uint32_t lines);

} // namespace bench
