#include "ied/Requests.h"

#include "core/FormatText.h"
#include "core/SystemClock.h"
#include "ied/UIedClass.h"

#include <algorithm>

namespace {

template <class Predicate>
int indexWhere(const std::vector<ElemReq4Cfg>& entries, Predicate matches)
{
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

void giveNextInvokeId(ElemReq4Cfg& request)
{
    request.InvokeId = vuIedRT::GetInvId();
    request.Pdu->choice.confirmed_RequestPDU.invokeID = request.InvokeId;
}

} // namespace

std::string ElemReq4Cfg::ToString() const
{
    const std::tm queued = localCalendar(TimeQueued);
    return formatText("InvId=%d type=%s %dh%dm%ds ", InvokeId, GetTypeMMS(Pdu ? Pdu->present : MMSpdu_PR_NOTHING),
                      queued.tm_hour, queued.tm_min, queued.tm_sec);
}

int ClElemReqArray::FindByInvID(long invokeId) const
{
    return indexWhere(entries_, [&](const ElemReq4Cfg& entry) { return entry.InvokeId == invokeId; });
}

int ClElemReqArray::FindByTypePDU(MMSpdu_PR kind) const
{
    return indexWhere(entries_, [&](const ElemReq4Cfg& entry) { return entry.Pdu->present == kind; });
}

int ClElemReqArray::AddElem(ElemReq4Cfg request)
{
    if (IsFull())
        return -1;
    if (!unansweredSince_)
        unansweredSince_ = request.SentAt;
    entries_.push_back(std::move(request));
    return Count() - 1;
}

int ClElemReqArray::Compress(int i)
{
    if (!GetElem(i))
        return -1;
    entries_.erase(entries_.begin() + i);
    unansweredSince_ = entries_.empty() ? std::nullopt : std::optional(HeardAt);
    return Count();
}

ElemReq4Cfg ClElemReqArray::Lose(int i)
{
    ElemReq4Cfg request = std::move(entries_.at(i));
    entries_.erase(entries_.begin() + i);
    lost_.insert(request.InvokeId);
    return request;
}

bool ClElemReqArray::TakeLateAnswer(long invokeId)
{
    if (lost_.count(invokeId) == 0)
        return false;
    // The id stays taken: the device may answer twice.
    unansweredSince_ = entries_.empty() ? std::nullopt : std::optional(HeardAt);
    return true;
}

void ClElemReqArray::Clear()
{
    entries_.clear();
    lost_.clear();
    unansweredSince_.reset();
}

int vuIedRT::GetInvId()
{
    static std::atomic<int> InvId{0};
    int previous = InvId;
    while (!InvId.compare_exchange_weak(previous, previous % LastInvokeId + 1)) {
    }
    return previous % LastInvokeId + 1;
}

ElemReq4Cfg SetRqRsStandParam(MmsPduPtr pdu)
{
    ElemReq4Cfg request;
    request.Pdu = std::move(pdu);
    request.TimeQueued = std::time(nullptr);
    giveNextInvokeId(request);
    return request;
}

void avoidOutstandingIds(vuIedRT& ied, ElemReq4Cfg& request)
{
    while (ied.ConfReqArray.IsReserved(request.InvokeId)) {
        const QOptex::Guard guard(ied.StatusLock);
        const bool awaited = request.Command && request.Command->InvokeId == request.InvokeId;
        giveNextInvokeId(request);
        if (awaited)
            request.Command->InvokeId = request.InvokeId;
    }
}

int PutMMSReq2Queue(vuIedRT& ied, ElemReq4Cfg request)
{
    const QOptex::Guard guard(ied.StatusLock);
    if (ied.RequestQueue.FreeCount() < 1)
        return NoRoomForRequest;
    return ied.RequestQueue.Put(std::move(request));
}

int BasePut2Query(vuIedRT& ied, MmsPduPtr pdu)
{
    return PutMMSReq2Queue(ied, SetRqRsStandParam(std::move(pdu)));
}

long GetInvokeIDFromPDU(const MMSpdu& pdu)
{
    switch (pdu.present) {
    case MMSpdu_PR_confirmed_RequestPDU:
        return pdu.choice.confirmed_RequestPDU.invokeID;
    case MMSpdu_PR_confirmed_ResponsePDU:
        return pdu.choice.confirmed_ResponsePDU.invokeID;
    case MMSpdu_PR_confirmed_ErrorPDU:
        return pdu.choice.confirmed_ErrorPDU.invokeID;
    default:
        return 0;
    }
}

const char* GetTypeMMS(MMSpdu_PR kind)
{
    return kind == MMSpdu_PR_confirmed_RequestPDU ? "confirmed_RequestPDU" : "UNK_RequestPDU";
}

void PRTConfReqArrayContent(vuIedRT& ied)
{
    ied.Put2Log(ied.IedName() + ":ReqArray Count=" + Int2Str(ied.ConfReqArray.Count()));
    for (const ElemReq4Cfg& request : ied.ConfReqArray)
        ied.Put2Log(request.ToString());
}

void logOutstandingCount(vuIedRT& ied)
{
    ied.Put2Log("ConfReqArray  Count=" + Int2Str(ied.ConfReqArray.Count()));
}
