// The benchmark. It fails when a value is lost or wrong, and never because of a slow figure.

#include "bench/Measures.h"
#include "bench/OwnProcess.h"
#include "tools/host/ScratchDirectory.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double Milli = 1e3;
constexpr double Micro = 1e6;
constexpr uint32_t CrowdSizes[] = {256, 512, 1000};
constexpr const char* QuietGoal = "at most 2";

/// One figure a line: its name, its value, and what it should be.
void figure(const std::string& name, const char* goal, const char* format, ...)
{
    char value[64];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(value, sizeof value, format, arguments);
    va_end(arguments);
    std::printf("%-34s %10s%s%s\n", (name + ":").c_str(), value, *goal ? "   goal: " : "", goal);
}

std::string crowdName(uint32_t lines, const char* what)
{
    return "lines_" + std::to_string(lines) + "_" + what;
}

/// Returns whether every value arrived.
bool reportCrowd(uint32_t lines, const bench::Crowd& crowd)
{
    const bool largest = lines == CrowdSizes[std::size(CrowdSizes) - 1];
    const char* const delayGoal = largest ? "at most 100" : "";
    figure(crowdName(lines, "delay_median_ms"), "", "%.2f", crowd.medianDelay * Milli);
    figure(crowdName(lines, "delay_p99_ms"), "", "%.2f", crowd.p99Delay * Milli);
    figure(crowdName(lines, "delay_max_ms"), delayGoal, "%.2f", crowd.mostDelay * Milli);
    figure(crowdName(lines, "values_late"), "0", "%llu", (unsigned long long)crowd.valuesLate);
    figure(crowdName(lines, "values_lost"), "0", "%llu", (unsigned long long)crowd.valuesLost);
    figure(crowdName(lines, "driver_us_per_value"), "", "%.2f", crowd.driverCpu / crowd.valuesSent * Micro);
    figure(crowdName(lines, "driver_cores"), "", "%.2f", crowd.driverCores);
    figure(crowdName(lines, "devices_cores"), "", "%.2f", crowd.devicesCores);
    figure(crowdName(lines, "startup_cpu_s"), largest ? "under 10" : "", "%.2f", crowd.startupCpu);
    figure("idle_" + std::to_string(lines) + "_cpu_percent", "", "%.2f", crowd.idleCores * 100);
    return crowd.valuesLost == 0;
}

bool measureAll()
{
    const double start = bench::wallTime();
    double load = 0;
    getloadavg(&load, 1);
    std::printf("Measuring on %u cores under a load of %.1f\n", std::thread::hardware_concurrency(), load);
    std::puts(
        "The times of one line are medians of several runs. A ratio is the median of the runs' own ratios, which\n"
        "need not be the ratio of the two medians");

    const double memory = bench::inOwnProcess(bench::measureMemoryPerTag);
    const bench::ReportCost report = bench::inOwnProcess(bench::measureReportCost);
    std::printf(
        "  a report takes %.1f us, the codec alone %.1f us and a checked walk through its bytes %.1f us; a value "
        "makes %.1f log lines\n",
        report.perReport.cost * Micro, report.perReport.base * Micro, report.overWalk.base * Micro,
        report.logLinesPerValue);
    std::printf("  run by run, a report takes at the median %.2f times the codec and %.2f times the walk, and the "
                "codec %.2f times the walk\n",
                report.perReport.ratio, report.overWalk.ratio, report.codecOverWalk.ratio);
    const bench::Comparison quiet = bench::inOwnProcess(bench::measureQuietCost);
    std::printf("  a value takes %.2f us at ten reports a second and %.2f us in a flood; run by run, at the median, "
                "%.2f times as much (goal: %s)\n",
                quiet.cost * Micro, quiet.base * Micro, quiet.ratio, QuietGoal);
    const bench::Comparison tags = bench::inOwnProcess(bench::measureTagScaling);
    std::printf("  a value takes %.2f us among 15000 tags and %.2f us among 150; run by run, at the median, %.2f times "
                "as much\n",
                tags.cost * Micro, tags.base * Micro, tags.ratio);
    const bench::Comparison startup = bench::inOwnProcess(bench::measureStartupScaling);
    std::printf("  start-up takes %.0f ms with 15000 tags and %.0f ms with 1500; run by run, at the median, %.2f times "
                "as long\n",
                startup.cost * Milli, startup.base * Milli, startup.ratio);
    const double latency = bench::inOwnProcess(bench::measureCommandLatency);
    std::vector<bench::Crowd> crowds;
    for (const uint32_t lines : CrowdSizes) {
        const double crowdStart = bench::wallTime();
        crowds.push_back(bench::inOwnProcess([lines] { return bench::measureCrowd(lines); }));
        std::printf("  %u lines get %s values; the driver takes %.2f cores, the devices in their own process %.2f; "
                    "%.0f s in all\n",
                    lines, std::to_string(crowds.back().valuesSent).c_str(), crowds.back().driverCores,
                    crowds.back().devicesCores, bench::wallTime() - crowdStart);
    }
    std::printf("\n");

    figure("report_cost_ratio", "", "%.2f", report.perReport.ratio);
    figure("report_walk_ratio", "", "%.2f", report.overWalk.ratio);
    figure("codec_walk_ratio", "", "%.2f", report.codecOverWalk.ratio);
    figure("value_cost_flood_us", "", "%.2f", quiet.base * Micro);
    figure("value_cost_quiet_us", "", "%.2f", quiet.cost * Micro);
    figure("quiet_cost_ratio", QuietGoal, "%.2f", quiet.ratio);
    figure("values_per_second", "", "%.0f", report.valuesPerSecond);
    figure("tag_scaling_ratio", "", "%.2f", tags.ratio);
    figure("startup_scaling_ratio", "", "%.2f", startup.ratio);
    figure("command_latency_ms", "at most 0.5", "%.2f", latency * Milli);
    figure("memory_per_tag_kib", "", "%.2f", memory);
    bool allArrived = true;
    for (size_t size = 0; size < crowds.size(); ++size)
        allArrived = reportCrowd(CrowdSizes[size], crowds[size]) && allArrived;
    getloadavg(&load, 1);
    std::printf("\nMeasured in %.0f s; the load is now %.1f\n", bench::wallTime() - start, load);
    return allArrived;
}

} // namespace

int main()
{
    try {
        const host::ScratchDirectory directory;
        return measureAll() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kivbench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
