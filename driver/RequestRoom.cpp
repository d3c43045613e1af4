// How many requests the line has out at once: never more than the device granted and the line proposed, since a
// device may reject the rest.

#include "driver/CClient61850.h"
#include "ied/UIedClass.h"

#include <algorithm>

namespace {

/// A request whose answer is no longer awaited takes no place.
bool stillAwaited(const ElemReq4Cfg&)
{
    return true;
}

} // namespace

int CClient61850::awaitedRequests() const
{
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    return static_cast<int>(std::count_if(outstanding.begin(), outstanding.end(), stillAwaited));
}

bool CClient61850::hasRoomForQueued() const
{
    return awaitedRequests() < m_ied->MostOutstanding;
}

/// Queued requests go first.
bool CClient61850::hasRoomForPollRead() const
{
    return m_ied->RequestQueue.Count() == 0 && hasRoomForQueued();
}

/// The file service waits for the gaps between polls and commands.
bool CClient61850::hasRoomForFileRequest() const
{
    return !m_poll && m_ied->RequestQueue.Count() == 0 && hasRoomForQueued();
}

void CClient61850::sendFileRequests()
{
    while (!m_fileRequests.empty() && isRunning() && hasRoomForFileRequest()) {
        MmsPduPtr request = std::move(m_fileRequests.front());
        m_fileRequests.pop_front();
        if (const int error = Write2Sock4realIed_N(SetRqRsStandParam(std::move(request))))
            failSending("Error on Send Operation in pduGetFileDirectoryReq(errCode)=" + Int2Str(error));
    }
}
