// From requests to the channel's bytes. A failure is only noted here; the main loop then drops the connection.

#include "driver/CClient61850.h"
#include "driver/UReadWriteKivThr.h"
#include "mms/Control.h"
#include "mms/Initiate.h"

namespace {

constexpr int WriteAttempts = 10;
constexpr uint32_t WriteTimeoutMs = 10;
constexpr uint32_t RetryPauseMs = 3000;
constexpr uint32_t RetryPauseStepMs = 50;
constexpr int NotEncodable = -1;

} // namespace

void CClient61850::ProcessingOutput()
{
    if (hasPendingBytes())
        WriteSenBuf();
    else
        FunWriteFromQueue4SendN();
}

void CClient61850::FillCotp()
{
    ProtocolStack& stack = m_ied->protOSI;
    stack.AcceptUpperEvent(StackEvent::TCONreq);
    if (stack.GetOutgoingPDU(m_sendBuffer) > 0)
        return awaitStep("the transport connection request");
    m_ied->Put2Log("unexpected status Protocol Stack: exit");
    dropConnection();
}

/// A request waits in the queue until an answer makes room for it.
void CClient61850::FunWriteFromQueue4SendN()
{
    ElemReq4Cfg request;
    if (!hasRoomForQueued() || m_ied->RequestQueue.Get(request) < 0)
        return;
    m_busy = true;
    // A host write that finds no room costs only itself; any other request that finds none drops the connection.
    if (isOverdue(request) || (request.Command && m_ied->ConfReqArray.IsFull()))
        return failUnsent(request);
    if (Write2Sock4realIed_N(std::move(request)) < 0) {
        failSending("Error on Send Operation");
        logOutstandingCount(*m_ied);
    }
}

/// The file service's requests go out in turn, where they hold up neither a poll nor a command.
void CClient61850::WriteMMS(MmsPduPtr request)
{
    if (request)
        m_fileRequests.push_back(std::move(request));
    sendFileRequests();
}

void CClient61850::answerDevice(const MMSpdu& answer)
{
    if (SendBufSend_N(answer) == NotEncodable)
        failSending("Error on Send Operation");
}

void CClient61850::failSending(const std::string& why)
{
    m_ied->Put2Log(why);
    PRTConfReqArrayContent(*m_ied);
    dropConnection();
}

/// Enters the request among the outstanding ones and sends it; 0, or a negative number when it stays unsent.
int CClient61850::Write2Sock4realIed_N(ElemReq4Cfg request)
{
    logOutstandingCount(*m_ied);
    avoidOutstandingIds(*m_ied, request);
    request.SentAt = steadyTime();
    const ElemReq4Cfg* entered = m_ied->ConfReqArray.GetElem(m_ied->ConfReqArray.AddElem(std::move(request)));
    if (!entered) {
        m_ied->Put2Log("Error on Add to Tab Query");
        giveUpWhenTableIsFull();
        return NoRoomForRequest;
    }
    if (SendBufSend_N(*entered->Pdu) != NotEncodable)
        return 0;
    log(KIV_LOG_INFO, "Write2Sock4realIed_N", "Error");
    return NotEncodable;
}

/// Puts all packets of the PDU behind the pending bytes and writes them; gives the count left unwritten.
int CClient61850::SendBufSend_N(const MMSpdu& pdu)
{
    return SendBufSend(*m_ied, pdu, PduKind::DATA, m_sendBuffer) ? WriteSenBuf() : NotEncodable;
}

int CClient61850::WriteSenBuf()
{
    for (int attempt = 1; !m_channelFailed; ++attempt) {
        const int written = writeDriver(m_sendBuffer.Data(), m_sendBuffer.Length(), WriteTimeoutMs);
        if (written < 0) {
            m_ied->Put2Log("The channel refuses to be written");
            m_channelFailed = true;
            dropConnection();
            break;
        }
        m_sendBuffer << written;
        if (!hasPendingBytes() || attempt == WriteAttempts || (written == 0 && hasLineFlag(KIV_LINE_FINISH)))
            break;
        awaitSlowChannel();
    }
    return m_sendBuffer.Length();
}

void CClient61850::awaitSlowChannel()
{
    for (uint32_t waited = 0; waited < RetryPauseMs && !hasLineFlag(KIV_LINE_FINISH); waited += RetryPauseStepMs) {
        m_queues->deliverUnlessBusy(m_delivery);
        sleep(RetryPauseStepMs);
    }
}
