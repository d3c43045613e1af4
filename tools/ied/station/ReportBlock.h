#pragma once

#include "tools/ied/Device.h"
#include "tools/ied/station/Model.h"

#include <deque>

namespace sim {

class Peer;

using Clock = std::chrono::steady_clock;
/// The attributes that an event has touched, each with the trigger conditions that it meets.
using Triggers = std::vector<std::pair<const Variable*, unsigned>>;

/// A report control block. Its attributes are variables of the model.
class ReportBlock {
public:
    ReportBlock(Station& station, const std::string& reference, const BlockOptions& options);

    /// A client's write, of a value that the attribute's type admits.
    WriteResult write(Peer& peer, Variable& attribute, const Value& value);
    /// Makes it report a data set, or none.
    void link(std::shared_ptr<const DataSet> dataSet);
    bool uses(const DataSet& dataSet) const { return m_dataSet.get() == &dataSet; }
    void hold(Holder holder);
    void associationEnded(const Peer& peer);

    void notify(const Triggers& triggers);
    /// Reports these members, or all.
    void report(const std::vector<std::size_t>& members, unsigned reason);
    /// Sends an integrity report if one is due, and tells when the next is.
    std::optional<Clock::time_point> serveTimer(Clock::time_point now);
    BlockState state() const;

private:
    struct Entry {
        std::uint64_t id;
        Time time;
        std::vector<Report::Member> members;
    };

    Value& attribute(std::string_view name) const;
    /// TrgOps as a mask of `trigger` bits.
    unsigned triggerOptions() const { return attribute("TrgOps").asMask() >> 8; }
    bool triggersOn(unsigned condition) const { return (triggerOptions() & condition) != 0; }
    std::chrono::milliseconds integrityPeriod() const { return std::chrono::milliseconds(attribute("IntgPd").number); }
    void setOwnership(Peer* owner, bool enabled);
    WriteResult enable(Peer& peer, bool wanted);
    WriteResult writeSetting(Peer& peer, Variable& setting, const Value& value);
    WriteResult resumeAfter(std::uint64_t entryId);
    void purge();
    void record(const std::map<std::size_t, unsigned>& reasons);
    void sendPending();
    Report header(const Entry& entry) const;
    void send(const Entry& entry);

    Station& m_station;
    bool m_buffered;
    Variable& m_variable;
    std::size_t m_capacity;
    std::shared_ptr<const DataSet> m_dataSet;
    Peer* m_owner = nullptr;
    bool m_enabled = false;
    bool m_foreignHolder = false;
    std::deque<Entry> m_entries; ///< With consecutive ids.
    std::uint64_t m_lastId = 0;
    std::uint64_t m_sentId = 0;
    bool m_overflow = false;
    Clock::time_point m_nextIntegrity;
};

} // namespace sim
