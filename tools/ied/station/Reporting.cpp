/*
 * Turns changes of data set members into report entries and sends them as PDUs. notify and report
 * both reduce their input to a map from member index to reason, from which record makes one entry.
 * An unbuffered block sends that entry at once; a buffered one queues it in m_entries, and
 * sendPending works through the queue with m_sentId as its mark. Both paths end in send, which
 * takes the header, steps SqNum and splits what is too long.
 */
#include "tools/ied/station/Station.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

/// Cuts a report that is too long for one PDU into segments.
std::vector<Bytes> encodeSegments(Report report, std::size_t pduSize)
{
    Bytes whole = pdu::report(report);
    if (whole.size() <= pduSize)
        return {std::move(whole)};

    // The members are taken out so that the header can be measured alone. The option is set before
    // that, as it may lengthen the header.
    const std::vector<Report::Member> members = std::exchange(report.members, {});
    report.options |= option::Segmentation;
    constexpr std::size_t LongerLengths = 16; // Room for the BER lengths, which grow with the content.
    const std::size_t headerSize = pdu::report(report).size();
    std::vector<Bytes> segments;
    std::size_t size = headerSize;
    for (const Report::Member& member : members) {
        // A member's size is found by encoding the header with that member alone, while those
        // gathered so far are set aside.
        std::vector<Report::Member> gathered = std::exchange(report.members, {member});
        const std::size_t memberSize = pdu::report(report).size() - headerSize;
        report.members = std::move(gathered);
        // With a pduSize of 1000, a header of 100 and members of 300 each, the second gives 400 +
        // 300 + 16 = 716 and stays; the third gives 1016 and opens a new segment. The first member
        // of a segment is taken whatever its size, so none is cut off empty.
        if (!report.members.empty() && size + memberSize + LongerLengths > pduSize) {
            report.moreSegments = true;
            segments.push_back(pdu::report(report));
            report.members.clear();
            ++report.segment;
            size = headerSize;
        }
        report.members.push_back(member);
        size += memberSize;
    }
    report.moreSegments = false;
    segments.push_back(pdu::report(report));
    return segments;
}

} // namespace

void ReportBlock::notify(const Triggers& triggers)
{
    if (!m_dataSet)
        return;
    // Keyed by member, so that several triggers for one member join into a single report member
    // with combined reasons.
    std::map<std::size_t, unsigned> reasons;
    for (const auto& [variable, conditions] : triggers) {
        // A data set may hold a structure of which just a leaf has changed, so the search climbs
        // through the parents. One variable can also stand at several positions.
        for (const Variable* level = variable; level; level = level->parent) {
            const auto [first, last] = m_dataSet->positions.equal_range(level);
            for (auto member = first; member != last; ++member) {
                const unsigned met = conditions & triggerOptions();
                // A data change hides the update that comes with it: if both are met, DataChange
                // alone is noted.
                if (met != 0)
                    reasons[member->second] |= met & trigger::DataChange ? trigger::DataChange : met;
            }
        }
    }
    record(reasons);
}

void ReportBlock::report(const std::vector<std::size_t>& members, unsigned reason)
{
    std::map<std::size_t, unsigned> reasons;
    for (const std::size_t member : members)
        reasons[member] = reason;
    // An empty list stands for the whole data set.
    for (std::size_t i = 0; members.empty() && m_dataSet && i < m_dataSet->members.size(); ++i)
        reasons[i] = reason;
    record(reasons);
}

std::optional<Clock::time_point> ReportBlock::serveTimer(Clock::time_point now)
{
    if (!m_enabled || integrityPeriod().count() == 0 || !triggersOn(trigger::Integrity))
        return std::nullopt;
    if (now >= m_nextIntegrity) {
        report({}, trigger::Integrity);
        // Counted from now and not from the missed time, so a late call gives one report instead
        // of a burst.
        m_nextIntegrity = now + integrityPeriod();
    }
    return m_nextIntegrity;
}

void ReportBlock::record(const std::map<std::size_t, unsigned>& reasons)
{
    // A buffered block records even while it is not enabled; an unbuffered one drops the event.
    if (reasons.empty() || !m_dataSet || (!m_buffered && !m_enabled))
        return;
    Entry entry{m_lastId + 1, std::chrono::system_clock::now(), {}};
    for (const auto& [index, reason] : reasons) {
        const Variable& member = *m_dataSet->members.at(index);
        entry.members.push_back({index, member.read(), reason, member.reference});
    }
    m_lastId = entry.id;
    if (!m_buffered)
        return send(entry);
    m_entries.push_back(std::move(entry));
    // Sending comes before trimming, so an entry that could go out at once is not counted as lost.
    // Dropping entry 4 sets the overflow if m_sentId is 3, but not if it is 4.
    sendPending();
    for (; m_entries.size() > m_capacity; m_entries.pop_front())
        m_overflow = m_overflow || m_entries.front().id > m_sentId;
}

void ReportBlock::sendPending()
{
    while (m_enabled && m_owner->associated() && !m_entries.empty() && m_sentId < m_entries.back().id) {
        // Dropped entries leave a gap: with m_sentId 3 and a front id of 7, sending resumes at 7.
        // The index below relies on the ids in the queue being consecutive.
        m_sentId = std::max(m_sentId + 1, m_entries.front().id);
        const Entry& entry = m_entries[m_sentId - m_entries.front().id];
        attribute("EntryID").octets = bigEndian(entry.id, sizeof entry.id);
        attribute("TimeofEntry").assign(Value::binaryTime(entry.time));
        send(entry);
    }
}

Report ReportBlock::header(const Entry& entry) const
{
    // Segmentation is masked here because encodeSegments sets it when a report is really split.
    const unsigned notApplicable = option::Segmentation | (m_buffered ? 0 : option::BufferOverflow | option::EntryId);
    Report report;
    report.id = attribute("RptID").octets.empty() ? m_variable.reference : attribute("RptID").asText();
    report.options = attribute("OptFlds").asMask() & ~notApplicable;
    report.dataSetSize = m_dataSet->members.size();
    report.sequenceNumber = attribute("SqNum").number;
    report.time = entry.time;
    report.dataSet = m_dataSet->name;
    report.overflow = m_overflow;
    report.entryId = entry.id;
    report.confRev = attribute("ConfRev").number;
    return report;
}

void ReportBlock::send(const Entry& entry)
{
    Report report = header(entry);
    report.members = entry.members;
    Value& sequence = attribute("SqNum");
    // The header already holds the old number. The count wraps at the width of the attribute: with
    // 8 bits, 255 is followed by 0.
    sequence.number = (sequence.number + 1) % (std::int64_t{1} << sequence.size);
    // Cleared once the header has taken it, so one report announces the overflow.
    m_overflow = false;
    Peer& client = *m_owner;
    for (const Bytes& segment : encodeSegments(std::move(report), client.pduSize()))
        client.sendPdu(segment);
}

} // namespace sim
