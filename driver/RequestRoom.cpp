// How many requests the line has out at once. Never more than the device granted and the line proposed, since a
// device may reject the rest; and a poll leaves a place free, so that a command goes out at once, not behind it.

#include "driver/CClient61850.h"
#include "ied/UIedClass.h"
#include "mms/FileServices.h"

#include <algorithm>

/// A request that counts as lost has left the table, and takes no place.
int CClient61850::awaitedRequests(bool pollReadsOnly) const
{
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    return static_cast<int>(std::count_if(outstanding.begin(), outstanding.end(), [&](const ElemReq4Cfg& request) {
        return !pollReadsOnly || request.PolledSet;
    }));
}

bool CClient61850::hasRoomForQueued() const
{
    return awaitedRequests() < m_ied->MostOutstanding;
}

/// Queued requests go first. With a single place, a command waits for the answer to one read.
bool CClient61850::hasRoomForPollRead() const
{
    const int pollReadsAllowed = std::max(1, m_ied->MostOutstanding - 1);
    return m_ied->RequestQueue.Count() == 0 && hasRoomForQueued() && awaitedRequests(true) < pollReadsAllowed;
}

/// The file service waits for the gaps between polls and commands, and leaves them a place, which an unanswered file
/// request would hold until it counts as lost: with a single place it sends nothing.
bool CClient61850::hasRoomForFileRequest() const
{
    return !m_poll && m_ied->RequestQueue.Count() == 0 && awaitedRequests() < m_ied->MostOutstanding - 1;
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

bool CClient61850::listingWaitsForPlace() const
{
    return std::any_of(m_fileRequests.begin(), m_fileRequests.end(), [](const MmsPduPtr& request) {
        return isListing(request->choice.confirmed_RequestPDU.service);
    });
}
