/*
 * Runs one line of a driver library. The constructor fills the record, init() obtains a handle,
 * and run() passes it to the library, on a thread after start() or on the caller's in finish().
 * Without a successful init(), run() does nothing. Other threads hand in values and messages
 * through queues and then wake the line, whose waits end in waitEvents().
 */
#include "tools/host/Line.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

/// Sleep names no line, so it goes by the clock of the line whose entry point the thread is in.
thread_local Clock* threadClock = nullptr;

// Restores the previous clock at the end, so scopes may be nested on one thread.
class ClockScope {
public:
    explicit ClockScope(Clock& clock) : m_outer(std::exchange(threadClock, &clock)) {}
    ~ClockScope() { threadClock = m_outer; }

private:
    Clock* const m_outer;
};

} // namespace

Line::Line(const LineConfig& config, Clock& clock, Observer& observer, ChannelFactory channels,
           std::shared_ptr<Group> group)
    : m_clock(clock), m_observer(observer), m_channels(std::move(channels)),
      m_group(group ? std::move(group) : std::make_shared<Group>(config.configPath, config.debugLevel)),
      m_params(config.params), m_unit(*this, config)
{
    // The line's record repeats the unit's tag tables, so m_unit has to be built before this.
    const kivUnit& unit = *m_unit.record();
    m_record.owner = this;
    m_record.number = config.number;
    m_record.params = m_params.handle();
    m_record.group = m_group->record();
    m_record.units = m_units;
    m_record.tagCount0 = unit.tagCount[0];
    m_record.tags0 = unit.tags[0];
    m_record.tagCount2 = unit.tagCount[2];
    m_record.tags2 = unit.tags[2];
    m_record.flags = KIV_LINE_WORK;
    m_record.priority = config.priority;
    setDebugLevel(config.debugLevel);
    // The group and the clock learn of the line only after its record is filled.
    m_group->add(record());
    m_clock.subscribe(m_waker);
}

Line::~Line()
{
    // The thread has to end first, as the group's list may change only while its lines are not
    // running.
    finish();
    m_group->remove(record());
}

bool Line::init(const Library& library)
{
    const ClockScope scope(m_clock);
    m_library = library;
    m_handle = library.init(record(), services());
    return m_handle != nullptr;
}

void Line::start()
{
    m_thread = std::thread([this] { run(); });
}

void Line::run()
{
    if (!m_handle)
        return;
    const ClockScope scope(m_clock);
    kivFlags(record()).set(KIV_LINE_THREAD);
    // The handle is cleared before the call, so the later run() in finish() returns at once and
    // the library gets each handle just once.
    m_library->run(std::exchange(m_handle, nullptr));
    for (Driver& driver : m_drivers)
        driver.close();
    kivFlags(record()).clear(KIV_LINE_THREAD);
    m_ended = true;
    m_observer.onEnded(*this);
}

void Line::finish()
{
    requestFinish();
    if (m_thread.joinable())
        m_thread.join();
    run(); // Only KivRun destroys a line, so one that never ran has to.
}

bool Line::write(const std::string& tagId, TagValue value)
{
    Tag* const tag = m_unit.findTag(tagId);
    if (tag)
        write(*tag, std::move(value));
    return tag != nullptr;
}

void Line::write(Tag& tag, TagValue value)
{
    value.handedOver = m_clock.now();
    // A source time of 0 means that the sender gave none, so the handover time stands in.
    if (value.sourceTime == 0)
        value.sourceTime = value.handedOver;
    // The value is queued before the wake, or the line could wake up and find nothing.
    m_routed.put({&tag, std::move(value)});
    wake();
}

void Line::send(uint8_t code, std::string text, uint64_t sender)
{
    send({code, std::move(text), sender, std::nullopt});
}

void Line::send(LineMessage message)
{
    m_messages.put(std::move(message));
    wake();
}

void Line::setFlag(uint32_t flags, bool on)
{
    if (on)
        kivFlags(record()).set(flags);
    else
        kivFlags(record()).clear(flags);
    // A finish request must end a wait; the other flags are set without waking the line.
    if (on && (flags & KIV_LINE_FINISH))
        wake();
}

void Line::sleep(uint32_t ms)
{
    // A thread outside init() and run() has no clock here and really sleeps.
    if (threadClock)
        threadClock->sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

/// False when the time ran out.
bool Line::waitEvents(uint32_t ms)
{
    ++m_waits;
    const uint64_t end = m_clock.elapsed() + ms;
    // Events are checked before the deadline, so a wait of 0 ms still looks once. After a
    // simulated skip the loop looks again before it gives up.
    while (!hasEvent()) {
        const uint64_t now = m_clock.elapsed();
        if (now >= end)
            return false;
        if (m_clock.isSimulated())
            m_clock.skip(end - now);
        else
            m_waker->block(m_watched, static_cast<int>(std::min<uint64_t>(end - now, INT32_MAX)));
    }
    return true;
}

/// Also notes what a wait has to watch.
bool Line::hasEvent()
{
    const std::lock_guard lock(m_driversMutex);
    bool readable = false;
    m_watched.clear();
    for (Driver& driver : m_drivers) {
        // The loop does not stop at the first readable driver, because m_watched needs the
        // descriptors of them all.
        readable |= (driver.observe() & KIV_DRIVER_READ) != 0;
        m_watched.push_back(driver.watched());
    }
    // take() stands first so that it is called even when a driver is readable.
    return m_waker->take() || readable;
}

kivDriver* Line::createDriver(uint32_t kind)
{
    auto channel = m_channels(kind);
    if (!channel)
        return nullptr;
    // hasEvent() walks the same list under this lock.
    const std::lock_guard lock(m_driversMutex);
    return m_drivers.emplace_back(*this, kind, std::move(channel)).record();
}

void Line::reportState(bool active)
{
    // The tick is stored first, so the observer already finds the new tick and flag in the record.
    kivLastReportTick(record()).store(m_clock.ticks());
    setFlag(KIV_LINE_ACTIVE, active);
    m_observer.onState(*this, active);
}

} // namespace host
