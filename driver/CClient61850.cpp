// The life of the line and its main loop.

#include "driver/CClient61850.h"

#include "driver/UConClient.h"
#include "driver/UReadWriteKivThr.h"
#include "ied/IedRegistry.h"
#include "ied/UIedClass.h"
#include "mms/HeldValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

/// While it has work that no wake announces, the line looks again this soon.
constexpr uint32_t ShortWaitMs = 1;
/// After a pass that failed, before the next.
constexpr uint32_t FailedPassPauseMs = 10;
/// How long the line goes on reading what its channel holds once it has found values late.
constexpr double DrainSeconds = 1;

} // namespace

CClient61850::CClient61850(kivLine* line, kivSrvInterface* services) : CKivProtocol(line, services)
{
    prepareProcess();
}

CClient61850::~CClient61850()
{
    if (m_queues)
        leaveHostQueues();
    if (m_ied)
        GlobIedList.remove(*m_ied);
    GlobUnitId.remove(m_unit.Number, *this);
}

/// Afterwards nothing of this line is queued, and neither the worker nor another line's thread is inside it. Values
/// that find no memory to be delivered are dropped, not waited for: the memory may never come.
void CClient61850::leaveHostQueues()
{
    handOverValues();
    m_writesWithWorker -=
        m_queues->QueueRecvKiv.RemoveIf([this](const kivMyTag& write) { return write.owner == this; });
    while (m_writesWithWorker > 0) {
        // So that the worker finds room for an acknowledgement.
        if (m_queues->Write2Server(m_delivery), m_delivery.cannotWait())
            dropUndelivered();
        QThread::msleep(ShortWaitMs);
    }
    m_queues->Write2Server(m_delivery);
    // No more of this line's gets queued now. What is still there found no memory, and a thread that took it later
    // would find the line gone.
    dropUndelivered();
    // Other lines' threads may still be writing what they took of this line's.
    while (!m_delivery.idle())
        QThread::msleep(ShortWaitMs);
    m_delivery.tellOfGivingUp(true);
}

void CClient61850::dropUndelivered() noexcept
{
    const int dropped =
        m_queues->QueueSendKiv.RemoveIf([this](const kivMyTag& record) { return record.owner == this; });
    if (dropped == 0)
        return;
    // Without allocating, as memory is short.
    char text[80];
    std::snprintf(text, sizeof text, "No memory to deliver %d values of the line, which has finished", dropped);
    logIfPossible(KIV_LOG_ERROR, "Write2Server", text);
}

void CClient61850::Run()
{
    while (!startedSafely() && !hasLineFlag(KIV_LINE_FINISH)) {
    }
    while (!hasLineFlag(KIV_LINE_FINISH))
        runPassSafely();

    if (m_connectFlag) {
        trace("ControlConnect_3");
        Disconnect(true);
        trace("Завершение работы");
    }
    if (m_queues)
        leaveHostQueues();
    logDebug("CClient61850::Run", "Exit");
}

/// A pass that throws, say for want of memory or from a host's service, costs the connection at worst: the line goes
/// on until the host finishes it.
void CClient61850::runPassSafely()
{
    const bool passed = survives([this] { runPass(); });
    m_passFailures.tell(*this);
    if (!passed)
        dropAfterFailedPass();
}

bool CClient61850::startedSafely()
{
    const bool started = survives([this] { start(); });
    m_passFailures.tell(*this);
    if (!started)
        pauseAfterFailure();
    return started;
}

/// Only the line's own verdict ends the line; whatever a host's service throws does not, a text included.
template <class Step>
bool CClient61850::survives(Step step)
{
    try {
        step();
        return true;
    } catch (const LineCannotRun&) {
        throw;
    } catch (const std::string& text) {
        m_passFailures.failed(text.c_str());
    } catch (const std::exception& error) {
        m_passFailures.failed(error.what());
    } catch (...) {
        m_passFailures.failed("an exception of no standard type");
    }
    return false;
}

/// What the pass left half done goes with the connection, which the line makes again after t0.
void CClient61850::dropAfterFailedPass() noexcept
{
    try {
        if (m_connectFlag || IsConnected())
            Disconnect(false);
    } catch (...) {
        m_dropWanted = true; // The next pass tries again.
    }
    pauseAfterFailure();
}

/// A failure that lasts, such as a shortage of memory, does not spin the line.
void CClient61850::pauseAfterFailure() noexcept
{
    try {
        sleep(FailedPassPauseMs);
    } catch (...) {
    }
}

void CClient61850::start()
{
    std::puts("CClient61850::Run");
    logDebug("CClient61850::Run", "Старт клиента 61850");
    m_queues = HostQueues::shared();
    if (!m_drv)
        m_drv = CreateDriver(false);
    trace(m_drv ? "Драйвер создан" : "Драйвер НЕ СОЗДАН");
    if (m_drv)
        std::printf("Create driver ip = %s, port = %d\n", driverAddress().c_str(), static_cast<int>(m_drv->port));

    std::puts("After create driver, Before ProcessingMessage");
    CKivProtocol::ProcessingMessage();
    if (!hasLineFlag(KIV_LINE_OPENING))
        reportState(IsActive());
    std::puts(" Before Connect");
    if (IsEnabled())
        Connect();
    std::puts(" Before while()");
}

void CClient61850::runPass()
{
    m_busy = false;
    if (messagesWaiting()) {
        trace("ProcessingMessage");
        ProcessingMessage();
    }
    const uint32_t timerDelay = std::min(nextTimerDelay(), untilHeldValuesAreDue());
    serveTimers();
    serveChannel();
    releaseLateValues();
    giveUpUnanswered(); // after the channel is read, so that an answer that waits there counts
    serveHostValues();
    superviseConnection();
    if (stateReportDue()) {
        trace("Оповещение о состоянии");
        reportState(!m_reportHold && IsActive());
    }
    if (!m_busy)
        waitWhenIdle(expectsWorkSoon() ? std::min(timerDelay, ShortWaitMs) : timerDelay);
}

void CClient61850::serveChannel()
{
    pollDriver();
    if (m_connectFlag && !hasDriverFlag(KIV_DRIVER_ACTIVE)) {
        trace("!(m_drv->flags & KIV_DRIVER_ACTIVE)");
        return Disconnect(false);
    }
    if (channelServes(KIV_DRIVER_WRITE))
        ProcessingOutput();
    if (channelServes(KIV_DRIVER_READ)) {
        ProcessingInput();
        m_busy = true;
        // What the answer brought, such as the Oper after an accepted select, goes out in this pass.
        if (channelServes(KIV_DRIVER_WRITE) && !hasPendingBytes() && m_ied->RequestQueue.Count() > 0)
            ProcessingOutput();
    }
    continuePoll();
    sendDueListing();
    sendFileRequests();
    if (m_dropWanted)
        Disconnect(false);
}

/// Values that wait in vain for a later segment or answer go out on their own, once the channel holds nothing more to
/// read: what waits there may be that segment, held up by a host call or a loaded machine.
/// A device that never stops sending keeps them waiting no longer than DrainSeconds, though.
void CClient61850::releaseLateValues()
{
    if (untilHeldValuesAreDue() > 0)
        return m_lateSince.reset();
    const double now = steadyTime();
    if (!m_lateSince)
        m_lateSince = now;
    pollDriver();
    if (channelServes(KIV_DRIVER_READ) && now < *m_lateSince + DrainSeconds) {
        m_busy = true;
        return;
    }
    m_lateSince.reset();
    releaseOverdueValues(*m_ied, now);
    handOverValues();
}

uint32_t CClient61850::untilHeldValuesAreDue() const
{
    if (m_ied->Held.empty())
        return UINT32_MAX;
    const std::optional<double> deadline = m_ied->Held.nextDeadline();
    return static_cast<uint32_t>(
        std::clamp(std::ceil((*deadline - steadyTime()) * MsPerSecond), 0.0, double(UINT32_MAX)));
}

bool CClient61850::channelServes(uint32_t direction) const
{
    return IsActive() && !m_dropWanted && hasDriverFlag(direction);
}

void CClient61850::serveHostValues()
{
    tellOfMissingRecords();
    handOverValues();
    m_deliveryUnfinished = false;
    if (!routedValuesWaiting() && m_queues->QueueSendKiv.Count() == 0 && !(m_tracing && IsActive()))
        return;
    trace("ProcessingRouter");
    ProcessingRouter();
    trace("After ProcessingRouter");
}

void CClient61850::superviseConnection()
{
    if (hasLineFlag(KIV_LINE_FINISH))
        return;
    if (!IsEnabled()) {
        trace("IsStopped");
        if (IsActive()) {
            trace("ControlConnect_1");
            Disconnect(false);
        }
        return;
    }
    if (IsActive() || reconnectionPending())
        return;
    if (m_connectFlag || IsConnected()) {
        trace("IsStopped");
        trace("ControlConnect_2");
        Disconnect(false);
    } else {
        scheduleReconnection();
    }
    m_busy = true;
}

/// The worker's requests and acknowledgements are not among these: it wakes the line for them; nor are queued requests
/// that wait for an answer to make room, since that answer wakes it. Nor are the records
/// that other lines have queued for the host: those lines see to them.
bool CClient61850::expectsWorkSoon() const
{
    const bool sendable = m_ied->RequestQueue.Count() > 0 && hasRoomForQueued();
    return sendable || m_deliveryUnfinished || hasPendingBytes() || routedValuesWaiting();
}
