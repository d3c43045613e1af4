#pragma once

#include "tools/ied/station/Control.h"
#include "tools/ied/station/Peer.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace sim {

/// All that a Device and its associations share. It is touched only through Locked.
struct Station {
    struct File {
        std::string content;
        Time modified;
    };
    struct Truncation {
        std::size_t keep;
        bool thenDrop;
    };

    explicit Station(std::string iedName) : model(std::move(iedName)) {}

    void change(const std::vector<Change>& changes);
    /// By a name from the wire; "@name" needs the peer.
    std::shared_ptr<const DataSet> findDataSet(const std::string& name, const Peer* peer) const;
    std::size_t openFiles() const;

    /// Numbers a request and puts it into the journal.
    void enter(Request& request);
    void conclude(Request& request, Outcome outcome);
    Reaction askRules(const Request& request) const;
    void show(Direction direction, Layer layer, const Bytes& bytes) const;
    /// Tells whether the connection is to be cut at this packet.
    std::optional<Cut> countPacket();

    Settings settings;
    Model model;
    DataSets dataSets;
    std::list<ReportBlock> blocks;
    std::list<Control> controls;
    std::map<std::string, File> files;
    std::list<Peer> peers;

    Counters counters;
    std::size_t requestCount = 0;
    std::vector<Request> journal;
    Tap tap;
    std::function<void(const Request&)> observer;

    std::vector<std::shared_ptr<Rule>> rules;
    std::optional<std::pair<std::size_t, Cut>> cut;
    std::optional<Truncation> truncation;
    bool outputPaused = false;

    std::recursive_mutex mutex; ///< Recursive, since rules and taps call the device.
    int lockDepth = 0;
    std::condition_variable_any progress;
};

/// Holds the station's lock. The outermost one cleans up after the associations that have ended under it.
class Locked {
public:
    explicit Locked(const std::shared_ptr<Station>& station) : m_station(*station), m_lock(station->mutex)
    {
        ++m_station.lockDepth;
    }
    ~Locked();

    Station* operator->() const { return &m_station; }
    Station& operator*() const { return m_station; }

private:
    Station& m_station;
    std::lock_guard<std::recursive_mutex> m_lock;
};

/// The value in the type of the variable; throws std::invalid_argument when it does not fit.
Value fitted(const Variable& variable, const Value& value);

} // namespace sim
