// The benchmark. It fails when a value is lost or wrong, and never because of a slow figure.

#include "bench/Measures.h"
#include "bench/OwnProcess.h"
#include "tools/host/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double Milli = 1e3;
constexpr double Micro = 1e6;

bool measureAll()
{
    double load = 0;
    getloadavg(&load, 1);
    std::printf("Measuring on %u cores under a load of %.1f\n", std::thread::hardware_concurrency(), load);

    const double memory = bench::inOwnProcess(bench::measureMemoryPerTag);
    const bench::ReportCost report = bench::inOwnProcess(bench::measureReportCost);
    std::printf("  a report takes %.1f us and the floor %.1f us; a value makes %.1f log lines\n",
                report.perReport.cost * Micro, report.perReport.base * Micro, report.logLinesPerValue);
    const bench::Comparison tags = bench::inOwnProcess(bench::measureTagScaling);
    std::printf("  a value takes %.2f us among 15000 tags and %.2f us among 150\n", tags.cost * Micro,
                tags.base * Micro);
    const bench::Comparison startup = bench::inOwnProcess(bench::measureStartupScaling);
    std::printf("  start-up takes %.0f ms with 15000 tags and %.0f ms with 1500\n", startup.cost * Milli,
                startup.base * Milli);
    const double latency = bench::inOwnProcess(bench::measureCommandLatency);
    const bench::Crowd crowd = bench::inOwnProcess(bench::measureCrowd);
    std::printf("  256 lines and their devices take %.0f%% of a core for %s values\n\n", crowd.busyCpuPercent,
                std::to_string(crowd.valuesSent).c_str());

    std::printf("report_cost_ratio: %.2f\n", report.perReport.ratio);
    std::printf("values_per_second: %.0f\n", report.valuesPerSecond);
    std::printf("tag_scaling_ratio: %.2f\n", tags.ratio);
    std::printf("startup_scaling_ratio: %.2f\n", startup.ratio);
    std::printf("command_latency_ms: %.2f\n", latency * Milli);
    std::printf("memory_per_tag_kib: %.2f\n", memory);
    std::printf("lines_256_values_lost: %s\n", std::to_string(crowd.valuesLost).c_str());
    std::printf("idle_256_cpu_percent: %.2f\n", crowd.idleCpuPercent);
    return crowd.valuesLost == 0;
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
