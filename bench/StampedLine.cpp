/*
 * Checks each value that reaches a line against the shared log of its device and records its
 * delay. onValue() turns the value back into a report number, looks up when that was sent and
 * sorts out what does not fit; verify() and outstanding() compare the totals with the reports in
 * the log.
 */
#include "bench/StampedLine.h"

#include "bench/Measures.h"
#include "bench/MeterLine.h"

#include <cstring>

namespace bench {

// One slot for each tag number from 1 up, with slot 0 unused; each starts at 0, the first report
// to expect.
StampedHost::StampedHost(const SendLog::Line& sent)
    : m_sent(sent), m_nextReport(std::make_unique<std::atomic<uint32_t>[]>(ReportMembers + 1))
{
}

bool StampedHost::isRunning() const
{
    return m_connected && m_unstamped >= ReportMembers;
}

void StampedHost::verify(uint32_t tags) const
{
    const uint64_t sent = uint64_t{m_sent.reports} * tags;
    // The tag numbers of one full report add up to this: 5050 for 100 tags, so three reports make
    // 15150.
    const uint64_t reportTagSum = uint64_t{tags} * (tags + 1) / 2;
    if (m_astray > 0 || m_values > sent || (m_values == sent && m_tagSum != m_sent.reports * reportTagSum))
        throw std::runtime_error("the host got other values than the device sent");
}

bool StampedHost::onValue(const host::Tag& tag, const kivVariant& value)
{
    const double stamp = value.TYPE == KIV_TYPE_DOUBLE ? value.value.real : 0;
    if (stamp < 1) { // The interrogation, or the report that the devices take for a pattern.
        ++m_unstamped;
        return true;
    }
    const auto report = static_cast<uint32_t>(stamp) - 1;
    // The acquiring load makes the send time visible once the count covers the report. A value of
    // 3 means report 2 and needs a count of at least 3; 3.5 fails the second test.
    if (report >= m_sent.reports.load(std::memory_order_acquire) || stamp != report + 1.0) {
        ++m_astray;
        return true;
    }
    // Each tag gets the value of every report once, in their order.
    uint32_t expected = report;
    if (tag.number() == 0 || tag.number() > ReportMembers ||
        !m_nextReport[tag.number()].compare_exchange_strong(expected, report + 1, std::memory_order_relaxed)) {
        ++m_astray;
        return true;
    }
    m_delays.record(wallTime() - m_sent.sentAt[report]);
    m_tagSum += tag.number();
    ++m_values;
    return true;
}

void StampedHost::onLog(const host::Line&, int, const char* function, const char*)
{
    // Once the connection is noted, later messages skip the comparison of names.
    if (!m_connected && std::strcmp(function, "EndBigConnect") == 0)
        m_connected = true;
}

namespace {

host::LineConfig stampedConfig(uint32_t number, uint16_t port)
{
    host::LineConfig config = meterConfig(ReportMembers, ReportMembers, number);
    config.params.set("port", static_cast<int>(port));
    return config;
}

} // namespace

StampedLine::StampedLine(uint32_t number, const SendLog::Line& sent)
    : m_sent(sent), m_host(sent), m_line(stampedConfig(number, sent.port.load()), m_clock, m_host)
{
}

uint64_t StampedLine::outstanding() const
{
    const uint64_t sent = uint64_t{m_sent.reports} * ReportMembers;
    return sent - std::min(sent, m_host.values());
}

} // namespace bench
