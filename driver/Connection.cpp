// Opening the connection, and giving it up.

#include "driver/CClient61850.h"
#include "driver/UReadWriteKivThr.h"
#include "ied/procedure/Release.h"
#include "mms/UThreads.h"

namespace {

constexpr uint32_t ConnectingStepMs = 50;
constexpr uint32_t SettlingMs = 200;

} // namespace

void CClient61850::Connect()
{
    Print(KIV_LOG_INFO, "CClient61850::Connect", "m_drv = %p   IsStopped() = %d", static_cast<void*>(m_drv),
          !IsEnabled());
    if (!IsEnabled())
        return;
    kivFlags(m_line).set(KIV_LINE_OPENING);
    Print(KIV_LOG_INFO, "CClient61850::Connect", "KivDriverOpen 1");
    openDriver();
    kivFlags(m_line).set(KIV_LINE_OPENING);
    m_ied->PutStatus(IedReady);
    // False means that the line was stopped or finished while waiting, so the channel is closed
    // and no reconnection is scheduled here.
    if (!awaitChannel())
        return closeDriver();

    Print(KIV_LOG_INFO, "Iec61850cli::Connect",
          "Процедура установки соединения завершена   m_drv->flags = %x   port = %d", driverFlags(),
          intParam(m_line->params, "port").value_or(0));
    if (!IsConnected()) {
        Print(KIV_LOG_INFO, "Iec61850::Connect", "Соединение не установлено");
        return scheduleReconnection();
    }
    Print(KIV_LOG_INFO, "Iec61850::Connect", "Соединение установлено");
    beginConnection();
}

/// Waits until the channel is no longer connecting; false when the line is finished or stopped meanwhile.
bool CClient61850::awaitChannel()
{
    // Looks again about every 50 ms. Leaving this state is not yet success: the channel may have
    // failed, which is why Connect checks IsConnected afterwards.
    while (!hasLineFlag(KIV_LINE_FINISH | KIV_LINE_STOP)) {
        pollDriver();
        if (!hasDriverFlag(KIV_DRIVER_CONNECTING)) {
            sleep(SettlingMs);
            return true;
        }
        // A driver created without the variant bit is opened again on each round, and when that
        // ends the connecting state the settling pause is skipped.
        if ((m_drv->kind & KIV_KIND_VARIANT) == 0) {
            Print(KIV_LOG_INFO, "Iec61850cli::Connect", "KivDriverOpen 2");
            openDriver();
            if (!hasDriverFlag(KIV_DRIVER_CONNECTING))
                return true;
        }
        // Messages and host values are served here too, since the main loop does not run during
        // the wait. A stop that arrives this way ends the loop through its flag.
        ProcessingMessage();
        serveHostValues();
        if (stateReportDue() && !hasLineFlag(KIV_LINE_OPENING))
            reportState(IsActive());
        waitEvents(ConnectingStepMs);
    }
    return false;
}

void CClient61850::beginConnection()
{
    ++m_connections;
    // The hold lasts until procedureEnded, so the host is not told that the line is active merely
    // because the channel is up.
    m_connectFlag = m_reportHold = true;
    m_dropWanted = m_channelFailed = false;
    m_ied->protOSI.ResetStack();
    m_receiveBuffer.Clear();
    // Bytes left from a packet that the last connection cut short would otherwise be taken as the
    // start of the first new one.
    m_bytesHeld = m_packetLength = k_attemp = 0;
    m_sendBuffer.Clear();
    kivFlags(m_line).clear(KIV_LINE_OPENING);

    setTimer(ReconnectionTimer, 0); // A message may have started it while the channel was opening.
    setTimer(KeepAliveTimer, m_t1);
    setTimer(PollTimer, m_t2);
    setTimer(FileTimer, m_t3);
    FillCotp();
    m_queues->startWorker();
}

void CClient61850::procedureEnded()
{
    m_connectFlag = true;
    m_reportHold = false;
}

void CClient61850::Disconnect(bool stop)
{
    constexpr const char* Function = "CClient61850::Disconnect";
    // This has to be asked before m_connectFlag is cleared below. The releases need the live
    // channel, so they go out ahead of the cleanup and of the base class's Disconnect.
    if (IsConnected()) {
        log(KIV_LOG_TRACE, Function, "SoftConclude");
        m_srv->LineConcluding(m_line);
        SoftConclude(true);
        log(KIV_LOG_TRACE, Function, "EndSoftConclude");
    } else {
        SoftConclude(false);
    }
    log(KIV_LOG_INFO, Function, "Before OnFatalErr");
    OnFatalErr(*m_ied);
    log(KIV_LOG_INFO, Function, "After OnFatalErr");

    m_connectFlag = m_dropWanted = false;
    m_sendBuffer.Clear();
    // The next connection must not resume a poll halfway through a set, nor send file requests
    // meant for this one. Clearing m_unreadable lets it log oversized members anew.
    m_poll.reset();
    m_listingDue = false;
    m_unreadable.clear();
    m_fileRequests.clear();
    m_awaitedStep.reset();
    CKivProtocol::Disconnect(stop);
}

/// Gives the device back what the capture took, without waiting for its answers.
void CClient61850::SoftConclude(bool connected)
{
    // Requests still queued are dropped on a dead connection as well; only the releases depend on
    // `connected`.
    dropQueuedRequests(*m_ied);
    bool taken = connected;
    for (const vuRepCtrlRT* block : m_ied->ActRepList) {
        // The first release that the channel refuses turns `taken` false, and the && then skips
        // sending the others, for reports and data sets alike.
        for (MmsPduPtr& request : releaseRequests(*block))
            taken = taken && sendRelease(std::move(request));
    }
    for (const vuDataSetRT* set : m_ied->UserDSList)
        taken = taken && sendRelease(releaseRequest(*m_ied, *set));
}

/// False when the channel does not take the request. It stays out of the outstanding table, which could not hold all.
bool CClient61850::sendRelease(MmsPduPtr request)
{
    // A null request counts as taken, so having nothing to release for one item does not stop the
    // releases after it.
    return !request || SendBufSend_N(*SetRqRsStandParam(std::move(request)).Pdu) == 0;
}
