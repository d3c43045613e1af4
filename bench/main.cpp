// The benchmark. It fails when a value is lost or wrong, and never because of a slow figure.

#include "bench/Measures.h"
#include "tools/host/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr double Milli = 1e3;
constexpr double Micro = 1e6;

/// Gives a stream to the standard output, and discards what the driver prints there.
FILE* takeStandardOutput()
{
    FILE* const out = fdopen(dup(STDOUT_FILENO), "w");
    if (!out || !std::freopen("/dev/null", "w", stdout))
        throw std::runtime_error("the standard output cannot be redirected");
    std::setvbuf(out, nullptr, _IOLBF, 0);
    return out;
}

bool measureAll(FILE* out)
{
    double load = 0;
    getloadavg(&load, 1);
    std::fprintf(out, "Measuring on %u cores under a load of %.1f\n", std::thread::hardware_concurrency(), load);

    const double memory = bench::measureMemoryPerTag();
    const bench::ReportCost report = bench::measureReportCost();
    std::fprintf(out, "  a report takes %.1f us and the floor %.1f us; a value makes %.1f log lines\n",
                 report.perReport.cost * Micro, report.perReport.base * Micro, report.logLinesPerValue);
    const bench::Comparison tags = bench::measureTagScaling();
    std::fprintf(out, "  a value takes %.2f us among 15000 tags and %.2f us among 150\n", tags.cost * Micro,
                 tags.base * Micro);
    const bench::Comparison startup = bench::measureStartupScaling();
    std::fprintf(out, "  start-up takes %.0f ms with 15000 tags and %.0f ms with 1500\n", startup.cost * Milli,
                 startup.base * Milli);
    const double latency = bench::measureCommandLatency();
    const bench::Crowd crowd = bench::measureCrowd();
    std::fprintf(out, "  256 lines and their devices take %.0f%% of a core for %s values\n\n", crowd.busyCpuPercent,
                 std::to_string(crowd.valuesSent).c_str());

    std::fprintf(out, "report_cost_ratio: %.2f\n", report.perReport.ratio);
    std::fprintf(out, "values_per_second: %.0f\n", report.valuesPerSecond);
    std::fprintf(out, "tag_scaling_ratio: %.2f\n", tags.ratio);
    std::fprintf(out, "startup_scaling_ratio: %.2f\n", startup.ratio);
    std::fprintf(out, "command_latency_ms: %.2f\n", latency * Milli);
    std::fprintf(out, "memory_per_tag_kib: %.2f\n", memory);
    std::fprintf(out, "lines_256_values_lost: %s\n", std::to_string(crowd.valuesLost).c_str());
    std::fprintf(out, "idle_256_cpu_percent: %.2f\n", crowd.idleCpuPercent);
    return crowd.valuesLost == 0;
}

} // namespace

int main()
{
    try {
        const host::ScratchDirectory directory;
        return measureAll(takeStandardOutput()) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kivbench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
