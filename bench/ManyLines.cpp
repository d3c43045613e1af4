// The measures of many lines in one process, with their devices in another.

#include "bench/DeviceCrowd.h"
#include "bench/LiveLine.h"
#include "bench/Measures.h"
#include "bench/OwnProcess.h"
#include "bench/StampedLine.h"

#include <algorithm>
#include <deque>
#include <sys/resource.h>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr auto IdleTime = 2s;
/// A value that has not come when none has for so long, or when so long has passed since the devices stopped, is lost.
constexpr auto Stillness = 5s;
constexpr auto LatestArrival = 60s;
constexpr auto LookEvery = 20ms;

using Lines = std::deque<StampedLine>;

void raiseOpenFileLimit(uint32_t lines)
{
    const rlim_t needed = lines * 8 + 100; // Sockets, wake-ups and log files of each line, and the library's own.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, needed);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        throw std::runtime_error("the limit of open files is below " + std::to_string(needed));
}

uint64_t outstanding(const Lines& lines)
{
    uint64_t values = 0;
    for (const StampedLine& line : lines)
        values += line.outstanding();
    return values;
}

/// Waits for the values that are still on their way, for as long as they keep coming.
uint64_t valuesLost(const Lines& lines)
{
    using Clock = std::chrono::steady_clock;
    const auto giveUpAt = Clock::now() + LatestArrival;
    uint64_t left = outstanding(lines);
    for (auto cameAt = Clock::now(); left > 0 && Clock::now() < std::min(giveUpAt, cameAt + Stillness);) {
        // Seldom, since the looking is done in the lines' process and counts as theirs.
        std::this_thread::sleep_for(LookEvery);
        const uint64_t now = outstanding(lines);
        if (now < left)
            cameAt = Clock::now();
        left = now;
    }
    return left;
}

void startLines(Lines& lines, SendLog& log, uint32_t count)
{
    for (uint32_t line = 0; line < count; ++line)
        lines.emplace_back(line + 1, log.lines[line]);
    // The host starts its lines one after another on one thread, then lets each run on its own.
    for (StampedLine& line : lines)
        if (!line.line().init(builtLibrary()))
            throw std::runtime_error("a line did not start up");
    for (StampedLine& line : lines)
        line.line().start();
    for (const StampedLine& line : lines)
        await("a line to come up", [&] { return line.host().isRunning(); });
}

void finishLines(Lines& lines)
{
    for (StampedLine& line : lines)
        line.line().requestFinish();
    for (StampedLine& line : lines) {
        line.host().verify(ReportMembers);
        line.line().finish();
    }
}

} // namespace

Crowd measureCrowd(uint32_t count)
{
    raiseOpenFileLimit(count);
    Shared<SendLog> log;
    ChildProcess devices([&] { serveDevices(count, *log); });
    log->await(SendLog::Step::Listening);

    Crowd crowd{};
    Lines lines;
    const double before = processTime();
    startLines(lines, *log, count);
    crowd.startupCpu = processTime() - before;

    log->step = SendLog::Step::LinesUp;
    log->await(SendLog::Step::Recorded);
    const double startedAt = wallTime();
    const double driverBefore = processTime();
    const double devicesBefore = devices.processorTime();
    log->step = SendLog::Step::Sending;
    log->await(SendLog::Step::Sent);
    crowd.devicesCores = (devices.processorTime() - devicesBefore) / (wallTime() - startedAt);
    crowd.valuesLost = valuesLost(lines);
    crowd.driverCpu = processTime() - driverBefore;
    crowd.driverCores = crowd.driverCpu / (wallTime() - startedAt);

    std::vector<const Delays*> delays;
    for (const StampedLine& line : lines)
        delays.push_back(&line.host().delays());
    const Delays::Summary summary = Delays::summarise(delays);
    crowd.valuesSent = summary.values + crowd.valuesLost;
    crowd.valuesLate = summary.late;
    crowd.medianDelay = summary.median;
    crowd.p99Delay = summary.p99;
    crowd.mostDelay = summary.most;

    const double idleFrom = processTime() + devices.processorTime();
    std::this_thread::sleep_for(IdleTime);
    crowd.idleCores =
        (processTime() + devices.processorTime() - idleFrom) / std::chrono::duration<double>(IdleTime).count();

    finishLines(lines);
    log->step = SendLog::Step::Finished;
    devices.join();
    return crowd;
}

} // namespace bench
