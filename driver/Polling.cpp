// What the three protocol timers do: the keep-alive, the poll of data sets without reports, the file scan.

#include "core/FormatText.h"
#include "driver/CClient61850.h"
#include "ied/UIedClass.h"
#include "mms/FileServices.h"
#include "mms/PollArrival.h"
#include "mms/ReadWrite.h"
#include "mms/RequestSize.h"
#include "mms/UMMSonC.h"

#include <algorithm>

namespace {

/// The keep-alive is the one request of the running line that asks for the device's domains.
bool isKeepAlive(const ElemReq4Cfg& request)
{
    return !request.FromProcedure && request.service().present == ServiceRequest_PR_getNameList;
}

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

/// Asks a device that has been silent for its domains; false when the request queue is full. Not while another
/// keep-alive waits, nor while requests wait to be sent, which take the places first.
bool CClient61850::keepAlive()
{
    // One keep-alive at a time, beside whatever else waits: a device that answers it is not silent, though it leaves a
    // read, a command or a file unanswered. Reports keep a device heard, but only an answer tells that it serves.
    const double period = m_t2 / MsPerSecond;
    const double silence = steadyTime() - m_ied->ConfReqArray.HeardAt;
    const std::optional<double> unanswered = unansweredFor();
    const bool quiet = silence >= period || (unanswered && *unanswered >= period);
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    if (!quiet || m_ied->RequestQueue.Count() > 0 || std::any_of(outstanding.begin(), outstanding.end(), isKeepAlive))
        return true;
    return BasePut2Query(*m_ied, pduGetNameListReqVMD(BasicObjectClass_domain)) >= 0;
}

/// A poll begins only when the one before has been answered, or its reads count as lost: against a device slower than
/// t2 the reads would pile up, and a command would wait behind them. Its first reads go out before the timer is set
/// again, so that the third turn from now finds them three periods old.
void CClient61850::ScanRO_DS()
{
    loseOverdueRequests();
    const auto isPollRead = [](const ElemReq4Cfg& request) { return request.PolledSet != nullptr; };
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    const auto readsWait = [&] { return std::any_of(outstanding.begin(), outstanding.end(), isPollRead); };
    // The last answers of the poll before may have come, and wait in the channel behind a thread that was held up.
    if (!m_poll && readsWait())
        answersMayWait();
    if (m_poll || readsWait() || !isRunning())
        return;
    m_poll = PollCursor{};
    continuePoll();
}

/// Sends as much of the poll as there is room for; the main loop comes back as the answers arrive.
void CClient61850::continuePoll()
{
    while (m_poll && isRunning() && !hasPendingBytes() && hasRoomForPollRead()) {
        vuDataSetRT* set = m_ied->OnlyReadList.Objects(m_poll->set);
        if (!set)
            return m_poll.reset();
        const int from = m_poll->member;
        PollRead read = fittingRead(*set, from);
        const int to = read.end;
        const bool last = to == set->GetdsContCount();
        m_poll = last ? PollCursor{m_poll->set + 1, 0} : PollCursor{m_poll->set, to};
        if (!m_ied->OnlyReadList.Objects(m_poll->set))
            m_poll.reset(); // With its last read on the way, all is sent; the next poll waits for the answers.
        if (from == to)
            continue;

        ElemReq4Cfg request = SetRqRsStandParam(std::move(read.pdu));
        request.PolledSet = set;
        joinPollArrival(*m_ied, request, from == 0);
        if (!read.fits)
            failUnreadable(request, set->GetFObName(from));
        else if (const int error = Write2Sock4realIed_N(std::move(request)))
            failSending("Error on Send Operation in SendRead4OnlyReadDS(errCode)=" + Int2Str(error));
    }
}

/// The read of the set's members from `from` on: as many as one read takes, halved until the read fits the PDU size
/// that the device granted. A single member whose read cannot fit is read alone.
CClient61850::PollRead CClient61850::fittingRead(const vuDataSetRT& set, int from) const
{
    const auto domainOf = [this](std::string_view device) { return m_ied->DeviceName(device); };
    const auto readUpTo = [&](int end) {
        MmsPduPtr pdu = pduGetReadDomainSpecList(set.GetDSListRef(), from, end, domainOf);
        const bool fits = fitsGrantedSize(*m_ied, *pdu);
        return PollRead{std::move(pdu), end, fits};
    };
    PollRead read = readUpTo(std::min(from + MembersPerPollRead, set.GetdsContCount()));
    while (!read.fits && read.end - from > 1)
        read = readUpTo(from + (read.end - from) / 2);
    return read;
}

/// A member that no read can bring costs only its own tags, which are flagged at every poll.
void CClient61850::failUnreadable(const ElemReq4Cfg& read, const std::string& member)
{
    if (m_unreadable.insert(member).second) {
        const std::string text = formatText("The read of polled member %s alone is larger than the %ld bytes that the "
                                            "device grants: it is not read, and its tags get flag 0x10000",
                                            member.c_str(), *m_ied->GrantedPduSize);
        m_ied->logErrorToBoth("ScanRO_DS", text);
    }
    const QOptex::Guard guard(m_ied->StatusLock);
    takeRefusedPoll(read, *m_ied);
}

/// One listing at a time, and none while the walk reads: a listing sends the walk back to its first file, so one that
/// falls due during the walk waits for its end. It goes out before the timer is set again, so that the turn at which it
/// counts as lost finds it as old as that.
void CClient61850::ScanFileDirectory()
{
    loseOverdueRequests(); // which may read answers first, and find the connection ended
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    const auto listing = [](const ElemReq4Cfg& request) { return isListing(request); };
    if (!isRunning() || std::any_of(outstanding.begin(), outstanding.end(), listing) || listingWaitsForPlace())
        return;
    m_listingDue = fileWalkWaits(*m_ied) || !m_fileRequests.empty(); // the walk's next request may wait for a place
    if (!m_listingDue && (!m_ied->FileJobs || !m_ied->FileJobs->IsEmpty()))
        WriteMMS(pduGetFileDirectoryReq(ComtradeDirectory, ""));
}

void CClient61850::sendDueListing()
{
    if (m_listingDue && isRunning() && !fileWalkWaits(*m_ied) && m_fileRequests.empty())
        ScanFileDirectory();
}
