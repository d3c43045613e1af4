#include "bench/DeviceCrowd.h"

#include "bench/Measures.h"
#include "bench/MeterLine.h"
#include "tools/ied/Server.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::microseconds ReportPeriod = 100ms; // Ten reports of a hundred members: 1000 values a second.
constexpr uint32_t Reports = 40;                          // Four seconds.
constexpr uint32_t Senders = 4;                           // So that one late thread does not hold all devices back.
static_assert(Reports <= SendLog::MostReports);

/// A report as it was on the wire, and where the value of each member is in it.
struct Pattern {
    sim::Bytes bytes;
    std::vector<size_t> valueAt;

    /// The MMS floating-point encoding of a single: its length, its exponent width, then the bits big-endian.
    static std::array<uint8_t, 7> encoded(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return {0x87, 5, 8, uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
    }

    void stamp(sim::Bytes& report, uint32_t stamp) const
    {
        const auto value = encoded(static_cast<float>(stamp));
        for (const size_t at : valueAt)
            std::memcpy(&report[at], &value[3], 4);
    }
};

/// The bytes of one report of the device, with a value that is easy to find for each member.
Pattern recordPattern(sim::Device& device)
{
    const auto marker = [](uint32_t index) { return -1.0f - index; };
    Pattern pattern;
    device.setTap([&](sim::Direction, sim::Layer layer, const sim::Bytes& bytes) {
        if (layer == sim::Layer::Tpkt)
            pattern.bytes.insert(pattern.bytes.end(), bytes.begin(), bytes.end());
    });
    std::vector<sim::Change> changes;
    for (uint32_t index = 0; index < ReportMembers; ++index)
        changes.push_back({valueName(index), double{marker(index)}});
    device.changeTogether(changes);
    device.setTap({});

    for (uint32_t index = 0; index < ReportMembers; ++index) {
        const auto value = Pattern::encoded(marker(index));
        const auto found = std::search(pattern.bytes.begin(), pattern.bytes.end(), value.begin(), value.end());
        if (found == pattern.bytes.end() ||
            std::search(found + 1, pattern.bytes.end(), value.begin(), value.end()) != pattern.bytes.end())
            throw std::runtime_error("the values of a report cannot be told apart");
        pattern.valueAt.push_back(static_cast<size_t>(found - pattern.bytes.begin()) + 3);
    }
    return pattern;
}

/// Each line's reports are spread evenly over the period, and the lines' turns over the period too.
void send(std::deque<sim::Device>& devices, const Pattern& pattern, SendLog& log, uint32_t sender)
{
    const auto count = static_cast<uint32_t>(devices.size());
    sim::Bytes report = pattern.bytes;
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t turn = 0; turn < uint64_t{Reports} * count; ++turn) {
        const auto line = static_cast<uint32_t>(turn % count);
        if (line % Senders != sender)
            continue;
        std::this_thread::sleep_until(start + turn * ReportPeriod / count);
        const auto number = static_cast<uint32_t>(turn / count);
        pattern.stamp(report, number + 1);
        SendLog::Line& sent = log.lines[line];
        sent.sentAt[number] = wallTime();
        sent.reports.store(number + 1, std::memory_order_release);
        devices[line].sendBytes(report);
    }
}

} // namespace

void serveDevices(uint32_t count, SendLog& log)
{
    std::deque<sim::Device> devices;
    std::deque<sim::Server> servers;
    for (uint32_t line = 0; line < count; ++line) {
        servers.emplace_back(devices.emplace_back(meterDevice(ReportMembers, ReportMembers)));
        log.lines[line].port = servers.back().port();
    }
    log.step = SendLog::Step::Listening;
    log.await(SendLog::Step::LinesUp);
    const Pattern pattern = recordPattern(devices.front());
    log.step = SendLog::Step::Recorded;
    log.await(SendLog::Step::Sending);

    std::vector<std::thread> senders;
    for (uint32_t sender = 0; sender < Senders; ++sender)
        senders.emplace_back([&, sender] { send(devices, pattern, log, sender); });
    for (std::thread& sender : senders)
        sender.join();
    log.step = SendLog::Step::Sent;
    log.await(SendLog::Step::Finished);
}

} // namespace bench
