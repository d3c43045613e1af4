#pragma once

#include "tools/host/Driver.h"
#include "tools/host/Group.h"
#include "tools/host/Library.h"
#include "tools/host/Mailbox.h"
#include "tools/host/Observer.h"
#include "tools/host/Timers.h"
#include "tools/host/Unit.h"
#include "tools/host/Waker.h"

#include <thread>

namespace host {

/// The one service table.
kivSrvInterface* services();

/// The host's side of one line. One thread starts and finishes it; the rest may be called from any.
class Line {
public:
    /// The sender of messages that want an answer.
    static constexpr uint64_t Console = 1;

    /// The clock and the observer outlive the line. Without a group, the line gets one of its own.
    Line(const LineConfig& config, Clock& clock, Observer& observer, ChannelFactory channels = realChannel,
         std::shared_ptr<Group> group = nullptr);
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line();

    /// KivInit; false when the start-up failed.
    bool init(const Library& library);
    /// KivRun on a thread of its own.
    void start();
    /// KivRun on this thread.
    void run();
    /// Sets the finish flag.
    void requestFinish() { setFlag(KIV_LINE_FINISH, true); }
    /// Sets the finish flag and waits until the driver has let go of the line.
    void finish();
    /// KivRun has returned.
    bool hasEnded() const { return m_ended; }

    /// Routes a value to the tag with this `tag_id`; false when there is none.
    bool write(const std::string& tagId, TagValue value);
    void write(Tag& tag, TagValue value);
    void send(uint8_t code, std::string text = {}, uint64_t sender = Console);
    void send(LineMessage message);

    uint32_t number() const { return m_record.number; }
    bool hasFlag(uint32_t flags) const { return kivFlags(record()).has(flags); }
    void setFlag(uint32_t flags, bool on);
    /// The state that the driver last reported.
    bool isActive() const { return hasFlag(KIV_LINE_ACTIVE); }
    /// The line has woken for every event so far and sleeps in WaitEvents, be it in its loop or within a step.
    bool isIdle() const { return m_waker->isIdle(); }
    void setDebugLevel(uint32_t level) { kivWord(record(), offsetof(kivLine, debugLevel)).store(level); }
    void wake() { m_waker->wake(); }
    /// Makes NewVariant give no record, as a host that has none to spare.
    void giveNoValueRecords(bool none) { m_noValueRecords = none; }
    /// How often the driver has called WaitEvents, WakeLine, and DriverRead on any of the line's channels.
    uint64_t waits() const { return m_waits; }
    uint64_t wakeRequests() const { return m_wakeRequests; }
    uint64_t channelReads() const { return m_channelReads; }
    void countChannelRead() { ++m_channelReads; }
    /// How often the driver polled the line's channels between the last read that brought bytes and its last write.
    uint64_t pollsBeforeLastWrite() const { return m_pollsBeforeLastWrite; }
    void countPoll() { ++m_pollsSinceInput; }
    void noteInput() { m_pollsSinceInput = 0; }
    void noteWrite() { m_pollsBeforeLastWrite = m_pollsSinceInput.load(); }

    kivLine* record() const { return &m_record; }
    static Line& of(kivLine* record) { return *static_cast<Record*>(record)->owner; }
    Clock& clock() const { return m_clock; }
    Observer& observer() const { return m_observer; }
    Timers& timers() { return m_timers; }
    Unit& unit() { return m_unit; }
    Group& group() { return *m_group; }

private:
    friend struct Services;

    struct Record : kivLine {
        Line* owner;
    };

    struct RoutedValue {
        Tag* tag;
        TagValue value;
    };

    static void sleep(uint32_t ms);
    bool waitEvents(uint32_t ms);
    bool hasEvent();
    kivDriver* createDriver(uint32_t kind);
    void reportState(bool active);

    mutable Record m_record{};
    Clock& m_clock;
    Observer& m_observer;
    const ChannelFactory m_channels;
    const std::shared_ptr<Group> m_group;
    const std::shared_ptr<Waker> m_waker = std::make_shared<Waker>();
    ParamStore m_params;
    Unit m_unit;
    kivUnit* m_units[1] = {m_unit.record()};
    Timers m_timers{m_clock};
    Mailbox<LineMessage> m_messages{kivMessageCount(record())};
    Mailbox<RoutedValue> m_routed{kivRoutedCount(record())};

    std::mutex m_driversMutex;
    std::deque<Driver> m_drivers;
    std::vector<pollfd> m_watched;

    std::optional<Library> m_library;
    void* m_handle = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_noValueRecords{false};
    std::atomic<uint64_t> m_waits{0};
    std::atomic<uint64_t> m_wakeRequests{0};
    std::atomic<uint64_t> m_channelReads{0};
    std::atomic<uint64_t> m_pollsSinceInput{0};
    std::atomic<uint64_t> m_pollsBeforeLastWrite{0};
};

} // namespace host
