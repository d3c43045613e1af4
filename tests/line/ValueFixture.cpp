/*
 * Sets up a simulated device alongside the line's tags and description, runs the line and turns
 * what the host received into Arrival records that tests can compare. Helpers that add sets or
 * tags change device, configuration and description together, so the three agree. Collecting
 * arrivals changes a marker value on the device and waits for it at the host, then returns what
 * came since the previous collection. The counters m_markers and m_taken carry that position from
 * call to call.
 */
#include "tests/line/ValueFixture.h"

#include <cmath>

namespace {

constexpr int PollMs = 600'000;
/// Reported after whatever a test has sent, so that its arrival shows that nothing more is on its way.
const std::string Marker = "LD0/GGIO9$ST$Marker";

std::optional<sim::Time> sourceTimeOf(const host::TagValue& value)
{
    constexpr double Recent = 60;
    // Both times are in seconds. A value handed over at 1000 with source time 990 counts as
    // current, while source time 900 is kept exactly, as 900000 ms.
    if (std::abs(value.handedOver - value.sourceTime) < Recent)
        return CurrentTime;
    return sim::Time(std::chrono::milliseconds(std::llround(value.sourceTime * 1000)));
}

} // namespace

bool operator==(const Arrival& a, const Arrival& b)
{
    // The tag number that arrivalsSoFar() also stores is not compared, so expectations built by
    // counted() can omit it.
    return a.tag == b.tag && a.value == b.value && a.time == b.time;
}

std::ostream& operator<<(std::ostream& out, const Arrival& arrival)
{
    out << "\n" << arrival.tag << " = " << arrival.value << " at ";
    if (!arrival.time)
        return out << "the current time";
    return out << std::chrono::duration_cast<std::chrono::milliseconds>(arrival.time->time_since_epoch()).count();
}

ValueTest::ValueTest()
{
    description = {};
    // Must precede addReportedSet() below, which adds the marker's own tag to this list.
    config.tags.clear();
    config.params.set("t2", PollMs);
    addReportedSet("Marker", {addStatus(Marker)});
}

rig::Member ValueTest::addStatus(const std::string& object, const sim::Value& stVal, const host::Params& tagParams)
{
    device.addStatus(object, stVal);
    device.set(object + "$t", sim::Value::utcTime(stamp(0)));
    addTag(object + "$stVal", tagParams);
    return rig::object(object);
}

void ValueTest::addTag(const std::string& id, const host::Params& params)
{
    // What a tag gets follows the device's type, whatever type the host has given it.
    config.tags.push_back(host::signalTag(id, KIV_TYPE_INTEGER, params));
}

// The description gets the block name without its instance number, the device gets it with "01":
// an unbuffered set "A" is described as LD0/LLN0$RP$rcbA and created as LD0/LLN0$RP$rcbA01.
std::string ValueTest::addReportedSet(const std::string& name, const std::vector<rig::Member>& members, bool buffered)
{
    std::vector<std::string> names;
    for (const rig::Member& member : members)
        names.push_back(member.name);
    const std::string block = std::string("LD0/LLN0$") + (buffered ? "BR" : "RP") + "$rcb" + name;
    device.addDataSet("LLN0$" + name, names);
    device.addReportBlock(block + "01", {"LLN0$" + name});
    description.dataSet("LD0/LLN0$" + name, members).report(block, name);
    return device.fullName(block + "01");
}

void ValueTest::addPolledSet(const std::vector<rig::Member>& members)
{
    description.dataSet("LD0/LLN0$Absent", members);
}

Arrivals ValueTest::run()
{
    runUntilActive();
    return arrivals();
}

void ValueTest::poll()
{
    const auto reads = [this] { return device.requests(sim::Service::Read).size(); };
    // Counted before the clock moves, so the last wait needs a further read request. It does not
    // wait for the values to reach the host.
    const size_t before = reads();
    ASSERT_SOON(line->isIdle());
    clock.advance(PollMs);
    ASSERT_SOON(reads() > before);
}

Arrivals ValueTest::arrivals()
{
    const std::string tag = Marker + "$stVal";
    // A new number each time keeps a marker left from an earlier call from ending the wait.
    device.change(tag, ++m_markers);
    const auto markerArrived = [&] {
        const auto values = host.values(tag);
        return !values.empty() && values.back().integer == m_markers;
    };
    EXPECT_TRUE(host::waitUntil(markerArrived)) << "The line does not report:\n" << iedLog();
    return arrivalsSoFar();
}

Arrivals ValueTest::arrivalsSoFar()
{
    Arrivals news;
    // Markers are skipped but still counted: with m_taken at 3 and five deliveries, indexes 3 and
    // 4 are examined and m_taken becomes 5.
    for (const auto all = host.values(); m_taken < all.size(); ++m_taken) {
        const host::Recorder::Delivery& delivery = all[m_taken];
        if (delivery.tagId != Marker + "$stVal")
            news.push_back({delivery.tagId, delivery.value, sourceTimeOf(delivery.value), delivery.tagNumber});
    }
    return news;
}

sim::Value ValueTest::status(const sim::Value& stVal, int time, unsigned quality)
{
    return sim::Value::structure({stVal, sim::Value::quality(quality), sim::Value::utcTime(stamp(time))});
}

sim::Report ValueTest::reportOf(const std::string& id, const std::vector<std::optional<sim::AccessResult>>& members)
{
    sim::Report report;
    report.id = id;
    report.time = stamp(-1);
    report.dataSetSize = members.size();
    for (size_t i = 0; i < members.size(); ++i) {
        // Empty entries are left out but keep their position: {a, none, b} gives size 3 with
        // members 0 and 2.
        if (members[i])
            report.members.push_back({i, *members[i]});
    }
    return report;
}

Arrival ValueTest::counted(const std::string& object, int64_t value, std::optional<sim::Time> time, uint32_t flags)
{
    return {object + "$stVal", host::TagValue::ofInteger(value).withFlags(flags), time};
}
