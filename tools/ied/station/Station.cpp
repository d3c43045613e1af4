/*
 * Keeps the state that the device and its associations share. change writes values, gathers what
 * happened to each leaf and hands the triggers to the report blocks. enter numbers a request and
 * conclude later finds it again by that number to note its outcome. Locked guards all this and
 * lets the peers settle when the outermost lock ends.
 */
#include "tools/ied/station/Station.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

void store(Variable& variable, const Value& value, Triggers& triggers)
{
    // Leaves alone are written and give triggers. The value must have the shape of the variable,
    // which fitted checks for values from outside.
    for (std::size_t i = 0; i < variable.children.size(); ++i)
        store(*variable.children[i], value[i], triggers);
    if (!variable.children.empty())
        return;
    // Compared before the write, which would hide the difference. Storing 5 over 5 gives
    // DataUpdate alone, 6 over 5 gives DataChange as well; a t gives no trigger.
    const bool differs = variable.own != value;
    variable.write(value);
    if (variable.name() == "q")
        triggers.emplace_back(&variable, differs ? trigger::QualityChange : 0);
    else if (variable.name() != "t")
        triggers.emplace_back(&variable, trigger::DataUpdate | (differs ? trigger::DataChange : 0));
}

} // namespace

Value fitted(const Variable& variable, const Value& value)
{
    const Value type = variable.read();
    // Converted first, so a value of another type is accepted if the conversion makes it fit.
    Value converted = type.convert(value);
    if (!type.admits(converted))
        throw std::invalid_argument("the value does not fit " + variable.reference);
    return converted;
}

void Station::change(const std::vector<Change>& changes)
{
    const Time now = std::chrono::system_clock::now();
    Triggers triggers;
    for (const Change& change : changes) {
        Variable& variable = model.get(change.reference);
        const Value value = fitted(variable, change.value);
        // Stamped first, so that a value which holds a t of its own prevails.
        if (Variable* t = model.companion(variable, "t"))
            t->write(Value::utcTime(change.time.value_or(now)));
        store(variable, value, triggers);
        if (Variable* q = change.quality ? model.companion(variable, "q") : nullptr)
            store(*q, Value::quality(*change.quality), triggers);
    }
    // Notified once, after all changes, so that changes made together share one report entry.
    for (ReportBlock& block : blocks)
        block.notify(triggers);
}

std::shared_ptr<const DataSet> Station::findDataSet(const std::string& name, const Peer* peer) const
{
    // Names with "@" belong to one association; without a peer they are looked up among the shared
    // sets.
    const DataSets& sets = peer && startsWith(name, "@") ? peer->dataSets : dataSets;
    const auto found = sets.find(name);
    return found == sets.end() ? nullptr : found->second;
}

std::size_t Station::openFiles() const
{
    std::size_t count = 0;
    for (const Peer& peer : peers)
        count += peer.openFiles.size();
    return count;
}

void Station::enter(Request& request)
{
    request.serial = ++requestCount;
    if (settings.journal)
        journal.push_back(request);
}

void Station::conclude(Request& request, Outcome outcome)
{
    request.outcome = outcome;
    // Serials ascend in the journal, which allows a binary search. The request may be absent, as
    // when the journal is switched off.
    const auto entry = std::partition_point(journal.begin(), journal.end(),
                                            [&](const Request& other) { return other.serial < request.serial; });
    if (entry != journal.end() && entry->serial == request.serial)
        entry->outcome = outcome;
    if (observer)
        observer(request);
}

Reaction Station::askRules(const Request& request) const
{
    const auto asked = rules; // A rule may add or remove rules.
    // The last rule is asked first, and the first reaction other than Normal decides.
    for (auto rule = asked.rbegin(); rule != asked.rend(); ++rule)
        if (Reaction reaction = (**rule)(request); reaction.kind != Reaction::Kind::Normal)
            return reaction;
    return Reaction::normal();
}

void Station::show(Direction direction, Layer layer, const Bytes& bytes) const
{
    if (tap)
        tap(direction, layer, bytes);
}

std::optional<Cut> Station::countPacket()
{
    ++counters.packets;
    if (!cut || cut->first != counters.packets)
        return std::nullopt;
    // The exchange clears the cut, so it strikes a single packet.
    return std::exchange(cut, std::nullopt)->second;
}

Locked::~Locked()
{
    // The mutex is still held here, since m_lock is released after this body. Inner locks just
    // lower the depth.
    if (--m_station.lockDepth == 0)
        for (Peer& peer : m_station.peers)
            peer.settle();
}

} // namespace sim
