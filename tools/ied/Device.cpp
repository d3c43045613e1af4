/*
 * Gives access to a simulated device from outside. The calls lock the shared Station, find the
 * variable, report block or control by its reference, and hand results back by value, so that
 * nothing refers to the station once the lock is gone. A temporary Locked lasts until the end of
 * its statement, which covers the whole chain of calls behind it.
 */
#include "tools/ied/Device.h"

#include "tools/ied/station/Station.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

// Throws std::invalid_argument for a variable that is not a report control block. The result
// belongs to the station, so use it only under the caller's lock.
ReportBlock& blockAt(Station& station, const std::string& reference)
{
    if (ReportBlock* block = station.model.get(reference).block)
        return *block;
    throw std::invalid_argument(reference + " is no report control block");
}

Control& controlAt(Station& station, const std::string& reference)
{
    if (Control* control = station.model.get(reference).control)
        return *control;
    throw std::invalid_argument(reference + " is no control");
}

} // namespace

Device::Device(std::string iedName, const std::string& firstLogicalDevice)
    : m_station(std::make_shared<Station>(std::move(iedName)))
{
    addLogicalDevice(firstLogicalDevice);
}

std::string Device::fullName(const std::string& reference) const
{
    return Locked(m_station)->model.fullName(reference);
}

Settings Device::settings() const
{
    return Locked(m_station)->settings;
}

void Device::configure(const std::function<void(Settings&)>& edit)
{
    // The edit runs under the lock, so no other call sees the settings half changed.
    edit(Locked(m_station)->settings);
}

void Device::change(const std::string& reference, const Value& value, std::optional<unsigned> quality,
                    std::optional<Time> time)
{
    changeTogether({{reference, value, quality, time}});
}

void Device::changeTogether(const std::vector<Change>& changes)
{
    Locked(m_station)->change(changes);
}

void Device::set(const std::string& reference, const Value& value)
{
    const Locked station(m_station);
    Variable& variable = station->model.get(reference);
    // DatSet of a report control block is not just a text: it has to be linked to the data set it
    // names. Other variables are written directly.
    if (variable.name() != "DatSet" || !variable.parent || !variable.parent->block)
        return variable.write(fitted(variable, value));
    // fullName() locks the station again while it is held here, so Locked has to allow nesting
    // within a thread.
    const auto dataSet = station->findDataSet(fullName(value.asText()), nullptr);
    // An unknown name throws before the link is touched. An empty one goes on with a null data
    // set, which clears the link.
    if (!dataSet && !value.octets.empty())
        throw std::invalid_argument("no data set " + value.asText());
    variable.parent->block->link(dataSet);
}

void Device::report(const std::string& block, std::vector<std::size_t> members, unsigned reason)
{
    blockAt(*Locked(m_station), block).report(members, reason);
}

// Serves what is due in the report blocks and then in the peers, and gives the time until the
// earliest of what remains, or nothing if none of them waits. All are measured against the same
// moment.
std::optional<std::chrono::milliseconds> Device::serveTimers()
{
    const Locked station(m_station);
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> next;
    for (ReportBlock& block : station->blocks)
        if (const auto due = block.serveTimer(now); due && (!next || *due < *next))
            next = due;
    for (Peer& peer : station->peers)
        if (const auto due = peer.serveWaiting(now); due && (!next || *due < *next))
            next = due;
    if (!next)
        return std::nullopt;
    // Rounded up so that a caller who sleeps this long does not wake early: 1.2 ms gives 2, and
    // 0.3 ms gives 1, where 0 would make it spin.
    return std::chrono::ceil<std::chrono::milliseconds>(*next - now);
}

Value Device::value(const std::string& reference) const
{
    return Locked(m_station)->model.get(reference).read();
}

BlockState Device::block(const std::string& reference) const
{
    return blockAt(*Locked(m_station), reference).state();
}

bool Device::isSelected(const std::string& control) const
{
    return controlAt(*Locked(m_station), control).isSelected();
}

std::vector<Value> Device::operations(const std::string& control) const
{
    return controlAt(*Locked(m_station), control).operations();
}

std::optional<std::vector<std::string>> Device::dataSet(const std::string& reference) const
{
    const Locked station(m_station);
    // Searched first by full name without a peer, then by the reference as given for each
    // connection. The first hit is kept.
    auto found = station->findDataSet(fullName(reference), nullptr);
    for (const Peer& peer : station->peers)
        found = found ? found : station->findDataSet(reference, &peer);
    if (!found)
        return std::nullopt;
    return found->memberNames();
}

Counters Device::counters() const
{
    const Locked station(m_station);
    // The sums over the peers go into this copy; added to the station's own counters, they would
    // grow with each call.
    Counters counters = station->counters;
    counters.openFiles = station->openFiles();
    for (const Peer& peer : station->peers) {
        counters.associated += peer.associated();
        counters.heldRequests += peer.heldRequests();
        counters.pendingOutput += peer.pendingOutput();
    }
    return counters;
}

std::vector<Request> Device::journal() const
{
    return Locked(m_station)->journal;
}

std::vector<Request> Device::requests(Service service, std::string_view nameEnd) const
{
    const Locked station(m_station);
    std::vector<Request> found;
    std::copy_if(station->journal.begin(), station->journal.end(), std::back_inserter(found),
                 [&](const Request& request) { return request.is(service, nameEnd); });
    return found;
}

// A request may write several variables, so each name is tested again: with names ending in ctlVal
// and stVal, "ctlVal" picks only the first value. The shorter of the two lists sets the limit.
// requests() gives copies, so the loop runs without the lock.
std::vector<Value> Device::written(std::string_view nameEnd) const
{
    std::vector<Value> values;
    for (const Request& request : requests(Service::Write, nameEnd))
        for (std::size_t i = 0; i < std::min(request.names.size(), request.values.size()); ++i)
            if (endsWith(request.names[i], nameEnd))
                values.push_back(request.values[i]);
    return values;
}

void Device::clearJournal()
{
    Locked(m_station)->journal.clear();
}

void Device::setTap(Tap tap)
{
    // Swapping leaves the old tap in the parameter, so it is destroyed after the lock is released,
    // along with whatever it captured.
    Locked(m_station)->tap.swap(tap);
}

void Device::setObserver(std::function<void(const Request&)> observer)
{
    Locked(m_station)->observer.swap(observer);
}

bool Device::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_station->mutex);
    // The condition is tested at once, after each notification and at the limit, with the mutex
    // held; it is released only while sleeping. A change that does not notify progress may go
    // unnoticed until the limit. The result is what the condition gave last.
    return m_station->progress.wait_for(lock, limit, condition);
}

void Device::holdBlock(const std::string& reference, Holder holder)
{
    blockAt(*Locked(m_station), reference).hold(holder);
}

void Device::setOutcome(const std::string& control, ControlOutcome outcome)
{
    // Like the calls below, this throws std::invalid_argument if the reference names something
    // other than a control.
    controlAt(*Locked(m_station), control).setOutcome(outcome);
}

void Device::terminate(const std::string& control, bool positive)
{
    controlAt(*Locked(m_station), control).terminate(positive);
}

void Device::deselect(const std::string& control)
{
    controlAt(*Locked(m_station), control).deselect();
}

} // namespace sim
