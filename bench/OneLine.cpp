// The measures of a single line.

#include "bench/Floor.h"
#include "bench/Measures.h"
#include "tools/ied/ExampleBay.h"
#include "tools/rig/Description.h"

#include <malloc.h>

namespace bench {

namespace {

// A multiple of 100, 150 and 15000, the tag counts that are sampled, so that the division in
// prepareSample() leaves no remainder: 900, 600 and 6 rounds.
constexpr uint64_t ValuesPerSample = 90'000;
constexpr int DeliveryPairs = 15;
constexpr int StartupPairs = 3;
constexpr int QuietPairs = 3;
constexpr std::chrono::milliseconds QuietPeriod{100}; // Ten reports a second.
constexpr int QuietReports = 15;

void bringUp(MeterLine& line)
{
    line.live().start();
    line.awaitRunning();
}

Traffic prepareSample(MeterLine& line)
{
    bringUp(line);
    const Traffic round = line.record();
    // A round of more than ValuesPerSample values would be repeated 0 times and leave an empty
    // sample.
    return round.repeated(ValuesPerSample / round.tally.values);
}

// Only the line's own thread is measured, so the caller's sending and waiting add nothing to the
// cost.
double deliveryTime(MeterLine& line, const Traffic& traffic)
{
    const double before = line.live().processorTime();
    line.send(traffic);
    line.awaitDelivery();
    return line.live().processorTime() - before;
}

/// For values that come ten reports a second, over what the line takes for as long without them.
double quietTimePerValue(MeterLine& line, const Traffic& report)
{
    const double idleFrom = line.live().processorTime();
    // The idle stretch is as long as the sending below, 15 periods of 100 ms or 1.5 s, so that the
    // difference leaves what the reports cost.
    std::this_thread::sleep_for(QuietPeriod * QuietReports);
    const double idle = line.live().processorTime() - idleFrom;

    const double busyFrom = line.live().processorTime();
    auto due = std::chrono::steady_clock::now();
    for (int sent = 0; sent < QuietReports; ++sent) {
        // The due time advances by a fixed step from the start, so a late wake-up does not push
        // back the reports after it. The first report also waits one period, which makes the busy
        // stretch 15 periods too.
        std::this_thread::sleep_until(due += QuietPeriod);
        line.send(report);
    }
    line.awaitDelivery();
    const double busy = line.live().processorTime() - busyFrom;
    return (busy - idle) / (QuietReports * report.tally.values);
}

double startupTime(uint32_t tags)
{
    // Each sample takes a new line, since one that is already up has its start-up behind it. The
    // tags have to be a multiple of ReportMembers.
    MeterLine line(tags, ReportMembers);
    bringUp(line);
    return line.live().host().timeAtRun();
}

} // namespace

ReportCost measureReportCost()
{
    MeterLine line(ReportMembers, ReportMembers);
    Floor codec(Floor::Look::Codec);
    Floor walk(Floor::Look::Walk);
    const Traffic traffic = prepareSample(line);
    // Read after prepareSample(), so that the messages of the start-up and of the recording are
    // left out.
    const uint64_t loggedBefore = line.live().host().logLines();
    std::vector<double> rates, lineCosts, codecCosts, walkCosts;
    // The three in turn, so that each turn sees one load.
    for (int turn = 0; turn < DeliveryPairs; ++turn) {
        const double start = wallTime();
        lineCosts.push_back(deliveryTime(line, traffic) / traffic.reports);
        // The rate goes by wall time and includes the wait for the last value, unlike the costs,
        // which are processor time.
        rates.push_back(traffic.tally.values / (wallTime() - start));
        walkCosts.push_back(walk.timeFor(traffic) / traffic.reports);
        codecCosts.push_back(codec.timeFor(traffic) / traffic.reports);
    }
    const double logged = line.live().host().logLines() - loggedBefore;
    // The lines logged in all turns are spread over all their values, 15 times 90,000 or
    // 1,350,000.
    return {compared(lineCosts, codecCosts), compared(lineCosts, walkCosts), compared(codecCosts, walkCosts),
            median(rates), logged / (DeliveryPairs * traffic.tally.values)};
}

Comparison measureQuietCost()
{
    MeterLine line(ReportMembers, ReportMembers);
    const Traffic flood = prepareSample(line);
    // With as many tags as a set has members, one recording is exactly one report, which
    // quietTimePerValue() sends once per period.
    const Traffic report = line.record();
    return compare(
        QuietPairs, [&] { return quietTimePerValue(line, report); },
        [&] { return deliveryTime(line, flood) / flood.tally.values; });
}

Comparison measureTagScaling()
{
    constexpr uint32_t FewTags = 150;
    constexpr uint32_t SetSize = 50; // Divides both numbers, so that the reports of both lines are alike.
    // Both lines stay up during the whole comparison, under different numbers. They have 300 and 3
    // sets, but each report carries 50 values in either.
    MeterLine large(ManyTags, SetSize, 1);
    MeterLine small(FewTags, SetSize, 2);
    const Traffic forLarge = prepareSample(large);
    const Traffic forSmall = prepareSample(small);
    return compare(
        DeliveryPairs, [&] { return deliveryTime(large, forLarge) / forLarge.tally.values; },
        [&] { return deliveryTime(small, forSmall) / forSmall.tally.values; });
}

Comparison measureStartupScaling()
{
    return compare(
        StartupPairs, [] { return startupTime(ManyTags); }, [] { return startupTime(ManyTags / 10); });
}

double measureMemoryPerTag()
{
    MeterLine first(ReportMembers, ReportMembers, 1); // Pays for the library and for what all lines share.
    bringUp(first);
    // The device and the configuration are built before the first reading, so the figure holds
    // only what coming up adds.
    MeterLine line(ManyTags, ReportMembers, 2);
    // Hands freed heap pages back to the system. Otherwise the new line could fill them without
    // raising the resident size, and the figure would come out too low.
    malloc_trim(0);
    const double before = residentKib();
    bringUp(line);
    return (residentKib() - before) / ManyTags;
}

double measureCommandLatency()
{
    constexpr int Commands = 41;
    constexpr std::chrono::milliseconds Rest{20};
    constexpr uint64_t ReportedTags = 3;

    // Declared ahead of the device, so that it outlives the observer that writes to it.
    std::atomic<double> operatedAt{0};
    sim::Device device = sim::exampleBay(sim::ControlModel::SelectEnhanced);
    device.setObserver([&](const sim::Request& request) {
        // The time is taken when the device sees the operate request, so the latency covers what
        // comes before it but not the answer.
        if (request.is(sim::Service::Write, "$Oper"))
            operatedAt = wallTime();
    });
    host::LineConfig config = rig::bareLine();
    config.tags = rig::bayTags();
    config.unit.description = rig::bayDescription().xml();
    LiveLine live(device, config);
    live.start();
    live.awaitRunning(ReportedTags);

    std::vector<double> latencies;
    for (int command = 0; command < Commands; ++command) {
        std::this_thread::sleep_for(Rest);
        await("the line to rest", [&] { return live.line().isIdle(); });
        const uint64_t valuesBefore = live.host().tally().values;
        const double writtenAt = wallTime();
        // The value alternates between 0 and 1, so each command asks for another position than the
        // one before.
        live.line().write(rig::Switch, host::TagValue::ofByte(command % 2));
        await("the breaker's new position and the acknowledgement",
              [&] { return operatedAt > writtenAt && live.host().tally().values >= valuesBefore + 2; });
        latencies.push_back(operatedAt - writtenAt);
    }
    return median(latencies);
}

} // namespace bench
