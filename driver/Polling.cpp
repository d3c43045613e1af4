// What the three protocol timers do: the keep-alive, the poll of data sets without reports, the file scan.

#include "driver/CClient61850.h"
#include "ied/UIedClass.h"
#include "mms/FileServices.h"
#include "mms/UMMSonC.h"

#include <algorithm>

namespace {

constexpr int MaxOutstandingWhilePolling = 40;

} // namespace

void CClient61850::ProcessingTimeout(int id)
{
    switch (id) {
    case KeepAliveTimer:
        if (!isRunning() || keepAlive())
            setTimer(KeepAliveTimer, m_t1);
        break;
    case PollTimer:
        if (isRunning())
            ScanRO_DS();
        setTimer(PollTimer, m_t2);
        break;
    case FileTimer:
        if (isRunning() && m_fileManip)
            ScanFileDirectory();
        setTimer(FileTimer, m_t3);
        break;
    default:
        CKivProtocol::ProcessingTimeout(id);
    }
}

/// Connected, and through the connection procedure.
bool CClient61850::isRunning() const
{
    return m_ied->GetStatus() == IedRun && IsActive() && !m_dropWanted;
}

/// Asks a device that has been silent for its domains; false when the request queue is full.
bool CClient61850::keepAlive()
{
    const double silence = steadyTime() - m_ied->ConfReqArray.HeardAt;
    return silence < m_t2 / MsPerSecond || BasePut2Query(*m_ied, pduGetNameListReqVMD(BasicObjectClass_domain)) >= 0;
}

/// A poll begins only when the one before has been answered, or its reads count as lost: against a device slower than
/// t2 the reads would pile up, and a command would wait behind them. Its first reads go out before the timer is set
/// again, so that the third turn from now finds them three periods old.
void CClient61850::ScanRO_DS()
{
    loseOverdueRequests();
    const auto isPollRead = [](const ElemReq4Cfg& request) { return request.PolledSet != nullptr; };
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    if (m_poll || std::any_of(outstanding.begin(), outstanding.end(), isPollRead))
        return;
    m_poll = PollCursor{};
    continuePoll();
}

/// Sends as much of the poll as there is room for; the main loop comes back as the answers arrive.
void CClient61850::continuePoll()
{
    const auto domainOf = [this](std::string_view device) { return m_ied->DeviceName(device); };
    const auto besidesFiles = [](const ElemReq4Cfg& request) { return !isFileRequest(request); };
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    while (m_poll && isRunning() && !hasPendingBytes() &&
           std::count_if(outstanding.begin(), outstanding.end(), besidesFiles) < MaxOutstandingWhilePolling) {
        vuDataSetRT* set = m_ied->OnlyReadList.Objects(m_poll->set);
        if (!set)
            return m_poll.reset();
        const int from = m_poll->member;
        const int to = std::min(from + MembersPerPollRead, set->GetdsContCount());
        const bool last = to == set->GetdsContCount();
        m_poll = last ? PollCursor{m_poll->set + 1, 0} : PollCursor{m_poll->set, to};
        if (!m_ied->OnlyReadList.Objects(m_poll->set))
            m_poll.reset(); // With its last read on the way, all is sent; the next poll waits for the answers.
        if (from == to)
            continue;

        ElemReq4Cfg request = SetRqRsStandParam(pduGetReadDomainSpecList(set->GetDSListRef(), from, to, domainOf));
        request.PolledSet = set;
        request.EndsPolledSet = last;
        if (const int error = Write2Sock4realIed_N(std::move(request)))
            failSending("Error on Send Operation in SendRead4OnlyReadDS(errCode)=" + Int2Str(error));
    }
}

/// One listing at a time. It goes out before the timer is set again, so that the turn at which it counts as lost finds
/// it as old as that.
void CClient61850::ScanFileDirectory()
{
    loseOverdueRequests(); // which may read answers first, and find the connection ended
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    if (!isRunning() || std::any_of(outstanding.begin(), outstanding.end(), isListing))
        return;
    if (m_ied->FileJobs && m_ied->FileJobs->IsEmpty())
        return;
    WriteMMS(pduGetFileDirectoryReq(ListedDirectory, ""));
}
