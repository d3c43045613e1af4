/*
 * Implements the part of connecting and disconnecting that line protocols share, together with the
 * tests of line state on which it rests. State is read afresh from the flags of the line, its
 * group and the driver, while m_connectFlag adds whether Connect has taken note of the channel.
 * Connect and Disconnect therefore change that flag first and report the state afterwards. Waits
 * go in short steps with a poll of the driver in each, so that its flags can change meanwhile.
 * Host failures while logging or freeing a record are swallowed here.
 */
#include "driver/kivMod.h"

#include "core/FormatText.h"

#include <algorithm>

namespace {

constexpr int ShortestOpenTimeoutMs = 50;
constexpr uint32_t ConnectionStepMs = 10;
constexpr size_t PrintLimit = 256;

} // namespace

bool logIfPossible(const kivSrvInterface& services, kivLine* line, int level, const char* function,
                   const char* text) noexcept
{
    try {
        services.Log(line, level, function, text, 0, 0);
        return true;
    } catch (...) {
        return false; // Nobody is left to tell.
    }
}

void VariantDeleter::operator()(kivVariant* value) const noexcept
{
    try {
        // The deleter is noexcept, so an exception leaving it would end the process; the catch
        // turns it into a log entry.
        services->FreeVariant(value);
    } catch (...) {
        logIfPossible(*services, line, KIV_LOG_ERROR, "FreeVariant", "The host failed to take back a value record");
    }
}

CKivProtocol::CKivProtocol(kivLine* line, kivSrvInterface* services) : m_srv(services), m_line(line) {}

bool CKivProtocol::Init()
{
    const char* const function = "CKivProtocol::Init";
    if (hasLineFlag(KIV_LINE_FINISH)) {
        log(KIV_LOG_ERROR, function, "Протокол не используется");
        return false;
    }
    log(KIV_LOG_INFO, function, "Инициализация протокола");

    // A missing, zero or negative t0 leaves the default wait, and a positive one is raised to at
    // least 50 ms: 20 becomes 50, 700 stays 700.
    if (const int t0 = intParam(m_line->params, "t0").value_or(0); t0 > 0)
        m_open_timeout = std::max(t0, ShortestOpenTimeoutMs);
    // Server mode comes last and so overrides whatever t0 has set.
    if (OperationMode() == Mode::Server)
        m_open_timeout = ShortestOpenTimeoutMs;
    m_configuredOpenTimeout = m_open_timeout;
    return true;
}

void CKivProtocol::Connect()
{
    if (!IsEnabled())
        return;
    m_connectFlag = true;
    setTimer(ReconnectionTimer, 0);
    // The body runs at least once, so the state is reported even when the channel is down. Further
    // rounds happen only while the group has no main line and this line stays active and enabled.
    do {
        reportState(IsActive());
        pause(ConnectionStepMs, m_drv);
        pollDriver();
    } while (!m_line->group->mainLine && IsActive() && IsEnabled());

    m_busy = true;
    if (debugLevel() >= KIV_LOG_INFO && IsActive())
        log(KIV_LOG_INFO, "CKivProtocol::Connect", "Соединение установлено");
}

void CKivProtocol::Disconnect(bool stop)
{
    if (debugLevel() >= KIV_LOG_INFO && IsActive())
        log(KIV_LOG_INFO, "CKivProtocol::Disconnect", "Разрыв соединения");

    m_connectFlag = false;
    // The stop flag must be set before IsEnabled is asked below: a forced stop then schedules no
    // reconnection, while a plain disconnect does.
    setLineFlag(KIV_LINE_STOP, stop);
    setTimer(ReconnectionTimer, 0);
    closeDriver();
    reportState(IsActive());
    if (IsEnabled())
        scheduleReconnection();
    m_busy = true;
}

void CKivProtocol::closeDriver()
{
    if (!m_drv)
        return;
    m_srv->DriverClose(m_drv);
    // Closing is only requested above, so the flag has to be watched until it falls. A finishing
    // line leaves the wait even if the driver still counts as active.
    while (hasDriverFlag(KIV_DRIVER_ACTIVE) && !hasLineFlag(KIV_LINE_FINISH)) {
        pause(ConnectionStepMs, m_drv);
        pollDriver();
    }
}

bool CKivProtocol::IsConnected() const
{
    return isUp(m_drv);
}

bool CKivProtocol::isUp(kivDriver* drv)
{
    // Comparing both masked bits with the active one demands that active is set and error is
    // clear; a driver with both set counts as down.
    return drv && (kivFlags(drv).load() & (KIV_DRIVER_ACTIVE | KIV_DRIVER_ERROR)) == KIV_DRIVER_ACTIVE;
}

bool CKivProtocol::IsActive() const
{
    return m_connectFlag && IsConnected();
}

bool CKivProtocol::IsMain() const
{
    return groupEnabled() && m_line->group->mainLine == m_line && IsActive();
}

bool CKivProtocol::IsDataTransmission() const
{
    kivGroup* const group = m_line->group;
    const bool groupWorks = kivFlags(group->object).load() != 0 || kivFlags(group).has(KIV_GROUP_ENABLED);
    // A line of priority 0 transmits without being the main one; another line has to be the
    // group's main line.
    return groupWorks && (group->mainLine == m_line || m_line->priority == 0) && IsActive();
}

bool CKivProtocol::IsEnabled() const
{
    return groupEnabled() && !hasLineFlag(KIV_LINE_FINISH | KIV_LINE_STOP);
}

bool CKivProtocol::groupEnabled() const
{
    kivGroup* const group = m_line->group;
    return kivFlags(group).has(KIV_GROUP_ENABLED) || kivFlags(group->object).has(KIV_GROUP_OBJECT_ENABLED);
}

int CKivProtocol::debugLevel() const
{
    // The level is unsigned at the host, and without the cap a huge value could turn negative and
    // silence the log.
    return static_cast<int>(std::min<uint32_t>(kivDebugLevel(m_line), INT32_MAX));
}

void CKivProtocol::logDebug(const char* function, const char* text) const
{
    if (debugLevel() >= KIV_LOG_TRACE)
        log(KIV_LOG_TRACE, function, text);
}

void CKivProtocol::Print(int level, const char* function, const char* format, ...) const
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatTextV(format, arguments);
    va_end(arguments);
    log(level, function, text.substr(0, PrintLimit).c_str());
}
