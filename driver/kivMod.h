#pragma once

#include "include/kivHost.h"

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// Logs a failure of the host's or of memory, unless the host's log fails as well.
/// False where the host's log threw.
bool logIfPossible(const kivSrvInterface& services, kivLine* line, int level, const char* function,
                   const char* text) noexcept;

/// The line's own verdict that it cannot go on, such as a channel driver that the host refused: it ends the line,
/// with its text in the host's log, where any other exception costs at most the connection.
struct LineCannotRun : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct VariantDeleter {
    const kivSrvInterface* services = nullptr;
    kivLine* line = nullptr; ///< Whose log hears of a record that the host failed to take back.
    void operator()(kivVariant* value) const noexcept;
};

/// A value record that goes back to the host with its handle.
using VariantPtr = std::unique_ptr<kivVariant, VariantDeleter>;

/// The bytes of a block or text of the host's.
inline std::string_view viewOf(kivBlock block)
{
    return block.data ? std::string_view(block.data, size_t{block.length}) : std::string_view("");
}

/// What every line protocol has: the link to the host, its messages and timers, the channel driver, and the skeleton
/// of connecting and disconnecting. It belongs to the line's thread; the const members may be called from any.
class CKivProtocol {
public:
    enum class Mode { Client = 0, Server = 1 };

    CKivProtocol(kivLine* line, kivSrvInterface* services);
    CKivProtocol(const CKivProtocol&) = delete;
    CKivProtocol& operator=(const CKivProtocol&) = delete;
    virtual ~CKivProtocol() = default;

    virtual bool Init();
    /// The main loop; returns when the host finishes the line.
    virtual void Run();
    /// Asks the host for the channel that the parameter `driver` names; null when it names none.
    /// Throws a std::string when the host refuses.
    virtual kivDriver* CreateDriver(bool variant);

    /// Handles the held message, or else the next one.
    virtual void ProcessingMessage();
    virtual void ProcessingRouter() = 0;
    virtual void ProcessingOutput() = 0;
    virtual void ProcessingInput() = 0;
    virtual void ProcessingTimeout(int id);

    /// Takes note of a connection; opening the channel is up to the protocol.
    virtual void Connect();
    /// Closes the channel, and sets the forced stop or clears it.
    virtual void Disconnect(bool stop);

    virtual bool IsMain() const;
    virtual bool IsDataTransmission() const;
    /// The channel is up and Connect has taken note of it.
    virtual bool IsActive() const;
    /// The channel is up.
    virtual bool IsConnected() const;
    virtual Mode OperationMode() const = 0;

    /// Appends one XML element for each tag of list 0.
    virtual void AutoconfigurationInfo(std::string& text);

    /// For a failure, which may be the host's log's own.
    bool logIfPossible(int level, const char* function, const char* text) const noexcept
    {
        return ::logIfPossible(*m_srv, m_line, level, function, text);
    }

    /// Logs at most 256 characters.
    void Print(int level, const char* function, const char* format, ...) const __attribute__((format(printf, 4, 5)));

    /// Waits on the host's clock.
    void sleep(uint32_t ms) const { m_srv->Sleep(ms); }
    /// The host's milliseconds, which wrap around.
    uint32_t tickCount() const { return m_srv->TickCount(m_line); }
    /// The host has set KIV_LINE_FINISH; from any thread.
    bool finishRequested() const { return hasLineFlag(KIV_LINE_FINISH); }

protected:
    static constexpr int ReconnectionTimer = 0;
    static constexpr int BridgeTimer = 30;
    static constexpr int LoopCountTimer = 31;
    static constexpr uint32_t BridgePeriodMs = 1000;

    struct HostMessage {
        bool taken = false;
        VariantPtr value;
        uint64_t sender = 0; ///< 0 when nobody waits for an answer.
        uint8_t code = 0;
        char text[KIV_MSG_TEXT_SIZE + 1] = {}; ///< The host may fill all but the last byte.
    };

    /// The host's log. A log call that throws, or that finds no memory, costs only its own line.
    void log(int level, const char* function, const char* text) const noexcept
    {
        ::logIfPossible(*m_srv, m_line, level, function, text);
    }
    /// Logs at level 5 if the debug level asks for it.
    void logDebug(const char* function, const char* text) const;
    int debugLevel() const;

    // The state of the line.
    /// Whether any of the flags is set.
    bool hasLineFlag(uint32_t flags) const { return kivFlags(m_line).has(flags); }
    void setLineFlag(uint32_t flag, bool on) const { m_srv->SetLineFlag(m_line, flag, on); }
    /// The group is enabled, and the line neither finished nor stopped.
    bool IsEnabled() const;
    void reportState(bool active) const { m_srv->ReportLineState(m_line, active); }
    bool stateReportDue() const;

    // Parameters. The typed readers give nothing for a parameter that is missing or of another type.
    std::optional<kivParamValue> param(kivParamHandle params, const char* name) const;
    std::optional<bool> boolParam(kivParamHandle params, const char* name) const;
    std::optional<int> intParam(kivParamHandle params, const char* name) const;
    std::optional<std::string> textParam(kivParamHandle params, const char* name) const;

    // Value records.
    VariantPtr ownVariant(kivVariant* value) const { return VariantPtr(value, {m_srv, m_line}); }
    VariantPtr newVariant() const { return ownVariant(m_srv->NewVariant(m_line)); }

    // Messages.
    /// Releases the held message and takes the next; false when there is none.
    bool MsgGet();
    void MsgFree();
    /// Whether a message is held, after taking the next if none was.
    bool holdMessage() { return m_message.taken || MsgGet(); }
    /// Answers without a value record.
    void answer(uint64_t sender, uint8_t code, const char* text) const;

    // The channel. All of these are safe on a line without a driver, where reading and writing fail.
    uint32_t driverFlags() const { return m_drv ? kivFlags(m_drv).load() : 0; }
    bool hasDriverFlag(uint32_t flags) const { return (driverFlags() & flags) != 0; }
    void openDriver();
    void pollDriver();
    /// Closes the channel and waits until it is down.
    void closeDriver();
    int readDriver(void* buffer, int length, uint32_t ms);
    int writeDriver(const void* buffer, int length, uint32_t ms);
    /// The address of a network channel.
    std::string driverAddress() const;

    // The steps that main loops are made of.
    bool messagesWaiting() const { return kivMessageCount(m_line).load() != 0; }
    bool routedValuesWaiting() const { return kivRoutedCount(m_line).load() != 0; }
    void setTimer(int id, uint32_t ms) const { m_srv->SetTimer(m_line, id, ms); }
    uint32_t nextTimerDelay() const { return m_srv->NextTimerDelay(m_line); }
    /// Handles one expired timer, if there is one.
    void serveTimers();
    bool reconnectionPending() const;
    /// Starts the wait before the next connection attempt.
    void scheduleReconnection() const { setTimer(ReconnectionTimer, m_open_timeout); }
    void waitEvents(uint32_t ms) { m_lastEvents = m_srv->WaitEvents(m_line, ms); }
    /// Ends a pass that was not busy: waits for an event or the next timer, at most until the next state report.
    void waitWhenIdle(uint32_t timerDelay);

    /// The configuration bridge: lends a serial channel to a configuration tool that has connected over TCP.
    void RunCfgLoop();
    /// Gives tags that lack an `mrid` the one of a related tag.
    void FillingMridFromRelayTags();

    // Diagnostics and conversions for protocols that want them.
    void PrintLineFlags();
    void PrintDrvFlags();
    void PrintLoopCount();
    /// Converts the value in place to another KIV_TYPE_.
    void ConvertVarToType(kivVariant* value, uint8_t type) const;
    void KivVariantToText(std::string& text, const kivVariant* value) const;
    /// Passes the value of a manual source on to its related tags, and returns their number.
    int ManualSrcByPass(kivTag* tag, const kivVariant* value) const;
    /// Copies at most `max` bytes, resolving backslash escapes. Returns the count, or -1 for a missing argument.
    static int AsciiToByteArray(const char* text, uint8_t* bytes, int max);

    kivSrvInterface* const m_srv;
    kivLine* const m_line;
    kivDriver* m_drv = nullptr;
    std::deque<uint8_t> m_output; ///< Bytes that wait for ProcessingOutput in the generic loop.
    int m_open_timeout = 3000;    ///< The wait before the next connection attempt, in ms.
    bool m_connectFlag = false;   ///< A connection was made and Disconnect has not run since.
    bool m_busy = false;          ///< This pass of the loop did work, so it does not wait.
    HostMessage m_message;
    int m_loopCount = 0;
    uint32_t m_lastEvents = 0; ///< The result of the last WaitEvents.

private:
    friend void runLine(void* handle) noexcept;
    class ConfigBridge;

    static bool isUp(kivDriver* drv);
    bool groupEnabled() const;
    uint32_t ticksSince(uint32_t tick) const { return tickCount() - tick; }
    void pause(uint32_t ms, kivDriver* unread);

    void serveChannel();
    void superviseConnection();
    bool listedAsStopped() const;

    void restart(bool soon);
    void forceStop();
    void applyPriorities();
    void answerWithBlock(uint64_t sender, uint8_t code, std::string_view block, const char* text) const;

    std::string setUpNetworkDriver(kivDriver& drv, uint32_t kind) const;
    int serialSetting(const char* name, int fallback) const;
    std::string serialPortName() const;
    std::string setUpSerialDriver(kivDriver& drv) const;
    void createBridgeDriver();
    void announce(const std::string& text) const;

    std::string mridOf(const kivTag& tag) const;
    std::string relatedMrid(const kivTag& tag) const;
    void fillMrids(kivTag** tags, uint32_t count);

    int m_configuredOpenTimeout = m_open_timeout;
    uint32_t m_printedLineFlags = 0;
    uint32_t m_printedDriverFlags = 0;
    kivDriver* m_bridgeDrv = nullptr;
    uint32_t m_bridgeIdleLimitMs = 0; ///< 0 for none.
};
