#pragma once

#include "tests/line/LineFixture.h"

#include <condition_variable>
#include <map>

/// Holds up the threads that come by while it is closed.
class Gate {
public:
    void close();
    void open();
    void pass();
    bool holdsSomebody() const { return m_waiting > 0; }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_closed = false;
    std::atomic<int> m_waiting{0};
};

/// A line and its device for tests with many lines or long runs. The device counts up on a number of tags, of which
/// every second is a string, and the host checks each value as it comes instead of keeping it.
class CountingBay : private host::Observer {
public:
    /// What the counting tags have received.
    struct Tally {
        int wrong = 0;    ///< Values that the tag never had, or with a quality.
        int unsorted = 0; ///< Values that went back or left one out.
        int repeated = 0; ///< As after a general interrogation.
    };

    explicit CountingBay(uint32_t number = 1, int tags = 2,
                         sim::ControlModel model = sim::ControlModel::SelectEnhanced);
    ~CountingBay() override;

    /// Loads the library, and starts a new line; false when its start-up fails.
    bool start();
    /// Starts the line or lets it reconnect, if need be, and waits until it is through its procedure.
    void runUntilActive();
    void reconnect();
    /// The device reports the next count on all tags.
    void count(int reports = 1);
    /// The count that all tags have reached in the host; -1 before the first value.
    int arrived() const;
    bool isUpToDate() const { return arrived() == m_count; }
    Tally tally() const;
    /// The different values that another tag has had, the latest last.
    std::vector<host::TagValue> seen(const std::string& tagId) const;
    /// Writes a command and waits for its positive acknowledgement.
    bool operate(bool on);
    /// Makes the gate `logging` hold up whoever logs a text that begins with this one, a literal.
    void holdLogOf(const char* text);

    static constexpr int ReconnectionMs = 1000;
    static constexpr const char* WorkerBegins = "MyBe COMMAND";
    static constexpr const char* ValueIsQueued = "Before QueueSendKiv.Put";

    sim::Device device;
    sim::Server server{device};
    host::LineConfig config;
    host::Clock clock{host::Clock::Mode::Test};
    /// Asked before each write to the channel, which takes nothing when it says no. To be set before the start.
    std::function<bool()> channelTakes = [] { return true; };
    Gate delivery; ///< Before each value and acknowledgement.
    Gate logging;
    // At so many of the next calls, the host's service throws.
    std::atomic<int> hostThrows{0}; ///< WriteTagValue.
    std::atomic<int> logThrows{0};  ///< Log, of an error.
    std::atomic<int> newThrows{0};  ///< NewVariant.
    std::atomic<int> freeThrows{0}; ///< FreeVariant.
    std::atomic<int> errorsLogged{0};

    std::atomic<bool> running{false}; ///< Through its procedure, and not torn down since.
    std::atomic<int> teardowns{0};
    std::atomic<int> valuesQueued{0};
    std::atomic<int> writesTaken{0};
    std::atomic<int> accepted{0}; ///< Positive acknowledgements.
    std::atomic<int> refused{0};
    std::atomic<int> opers{0}; ///< Oper requests that reached the device.

    std::optional<host::Line> line;

private:
    bool onValue(const host::Tag& tag, const kivVariant& record) override;
    void onLog(const host::Line&, int level, const char* function, const char* text) override;
    void onNewVariant(const host::Line&) override;
    void onFreeVariant(const host::Line&) override;
    void takeCount(size_t tag, const host::TagValue& value);
    int firstValue(size_t tag) const;
    sim::Value valueAt(size_t tag, int count) const;

    std::atomic<int> m_count{0};
    std::atomic<bool> m_down{false};
    std::atomic<const char*> m_heldText{nullptr};
    mutable std::mutex m_mutex;
    std::vector<int> m_arrived;
    Tally m_tally;
    std::map<std::string, std::vector<host::TagValue>> m_seen;
};

/// The entries of a directory such as /proc/self/task.
int entriesOf(const char* directory);
