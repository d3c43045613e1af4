#include "driver/kivMod.h"

#include <algorithm>

namespace {

constexpr uint32_t StateReportPeriodMs = 1000;

} // namespace

void CKivProtocol::Run()
{
    m_drv = CreateDriver(false);
    ProcessingMessage();
    reportState(IsActive());
    if (IsEnabled())
        Connect();

    while (!hasLineFlag(KIV_LINE_FINISH)) {
        m_busy = false;
        if (messagesWaiting())
            ProcessingMessage();
        const uint32_t timerDelay = nextTimerDelay();
        serveTimers();
        serveChannel();
        superviseConnection();
        if (stateReportDue())
            reportState(IsActive());
        waitWhenIdle(timerDelay);
    }
    if (IsActive())
        Disconnect(true);
}

void CKivProtocol::serveChannel()
{
    pollDriver();
    if (hasDriverFlag(KIV_DRIVER_WRITE) && !m_output.empty() && IsActive()) {
        ProcessingOutput();
        m_busy = true;
    }
    if (hasDriverFlag(KIV_DRIVER_READ) && IsActive()) {
        ProcessingInput();
        m_busy = true;
    }
    if (routedValuesWaiting() && hasDriverFlag(KIV_DRIVER_WRITE) && m_output.empty() && IsDataTransmission()) {
        ProcessingRouter();
        m_busy = true;
    }
}

void CKivProtocol::superviseConnection()
{
    if (!IsEnabled()) {
        if (IsActive())
            Disconnect(hasLineFlag(KIV_LINE_FINISH | KIV_LINE_STOP));
        return;
    }
    if (IsActive() || reconnectionPending())
        return;
    if (m_connectFlag || IsConnected())
        Disconnect(false);
    else
        scheduleReconnection();
    m_busy = true;
}

bool CKivProtocol::stateReportDue() const
{
    return ticksSince(kivLastReportTick(m_line).load()) > StateReportPeriodMs;
}

void CKivProtocol::waitWhenIdle(uint32_t timerDelay)
{
    if (m_busy)
        return;
    // Only an active line reads, so on any other the data would end every wait at once.
    constexpr uint32_t UnreadDataStepMs = 50;
    if (hasDriverFlag(KIV_DRIVER_READ) && !IsActive())
        sleep(std::min(timerDelay, UnreadDataStepMs));
    else
        waitEvents(std::min(timerDelay, StateReportPeriodMs));
}

/// Waits without reading `unread`, whose data would end every WaitEvents at once.
void CKivProtocol::pause(uint32_t ms, kivDriver* unread)
{
    if (unread && kivFlags(unread).has(KIV_DRIVER_READ))
        sleep(ms);
    else
        waitEvents(ms);
}
