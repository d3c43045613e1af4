// The measures of 256 lines in one process.

#include "bench/Measures.h"
#include "bench/MeterLine.h"
#include "tools/host/Recorder.h"

#include <algorithm>
#include <deque>
#include <sys/resource.h>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr uint32_t LineCount = 256;
constexpr std::chrono::microseconds ReportPeriod = 100ms;
constexpr int Rounds = 50;
constexpr auto IdleTime = 5s;
constexpr auto LatestArrival = 10s;

using Lines = std::deque<MeterLine>;

void raiseOpenFileLimit()
{
    constexpr rlim_t Needed = LineCount * 8; // Sockets, wake-ups and log files of the line and of its device.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, Needed);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        throw std::runtime_error("the limit of open files is below " + std::to_string(Needed));
}

/// Of the whole process, so the simulated devices count against the driver.
double cpuPercentDuring(const std::function<void()>& work)
{
    const double start = wallTime();
    const double before = processTime();
    work();
    return 100 * (processTime() - before) / (wallTime() - start);
}

/// The lines take turns, spread evenly over the period.
void sendRounds(Lines& lines, const std::vector<Traffic>& reports)
{
    auto due = std::chrono::steady_clock::now();
    for (uint32_t turn = 0; turn < Rounds * LineCount; ++turn) {
        std::this_thread::sleep_until(due += ReportPeriod / LineCount);
        lines[turn % LineCount].send(reports[turn % LineCount]);
    }
}

uint64_t valuesLost(const Lines& lines)
{
    uint64_t outstanding = 0;
    const auto allArrived = [&] {
        outstanding = 0;
        for (const MeterLine& line : lines)
            outstanding += line.outstanding();
        return outstanding == 0;
    };
    return host::waitUntil(allArrived, LatestArrival) ? 0 : outstanding;
}

} // namespace

Crowd measureCrowd()
{
    raiseOpenFileLimit();
    Lines lines;
    for (uint32_t number = 1; number <= LineCount; ++number)
        lines.emplace_back(ReportMembers, ReportMembers, number).live().start();
    std::vector<Traffic> reports;
    for (MeterLine& line : lines) {
        line.awaitRunning();
        reports.push_back(line.record());
    }

    Crowd crowd{};
    crowd.valuesSent = uint64_t{Rounds} * LineCount * ReportMembers;
    crowd.busyCpuPercent = cpuPercentDuring([&] { sendRounds(lines, reports); });
    crowd.valuesLost = valuesLost(lines);
    crowd.idleCpuPercent = cpuPercentDuring([] { std::this_thread::sleep_for(IdleTime); });
    for (MeterLine& line : lines) {
        line.verify();
        line.live().requestFinish();
    }
    return crowd;
}

} // namespace bench
