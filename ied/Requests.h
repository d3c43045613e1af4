#pragma once

#include "asn1/Mms.h"

#include <ctime>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class CmdDesc;
class vuDataSetRT;
class vuIedRT;

/// One confirmed request on its way: first in the IED's queue, then among its outstanding requests.
struct ElemReq4Cfg {
    const ServiceRequest& service() const { return Pdu->choice.confirmed_RequestPDU.service; }
    std::string ToString() const;

    int InvokeId = 0;
    MmsPduPtr Pdu;
    std::time_t TimeQueued = 0;
    double SentAt = 0; ///< On the line's steady time.

    // Who waits for the answer.
    bool FromProcedure = false;
    CmdDesc* Command = nullptr;
    vuDataSetRT* PolledSet = nullptr;
    uint64_t PollArrival = 0; ///< That of the poll of PolledSet that it is a read of.
};

/// The requests that were sent and are not answered yet, oldest first. Only the line thread uses it.
///
/// A request that the device leaves unanswered too long counts as lost: it leaves the table, but its invoke id stays
/// taken until the connection ends (Clear), so that a late answer cannot pass for that of a later request.
class ClElemReqArray {
public:
    static constexpr int MaxCount = 59;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsFull() const { return Count() >= MaxCount; }
    /// Null outside the table.
    const ElemReq4Cfg* GetElem(int i) const { return i >= 0 && i < Count() ? &entries_[i] : nullptr; }
    const ElemReq4Cfg* GetElemByInvID(long invokeId) const { return GetElem(FindByInvID(invokeId)); }
    int FindByInvID(long invokeId) const;
    int FindByTypePDU(MMSpdu_PR kind) const;
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    /// The index of the new entry; -1 when the table is full.
    int AddElem(ElemReq4Cfg request);
    /// Removes an entry that the device has answered (a response, an error or a reject), and gives the new count; -1
    /// outside the table.
    int Compress(int i);
    /// Removes an entry that counts as lost, and gives it back.
    ElemReq4Cfg Lose(int i);
    /// Takes an answer, an error or a reject to a request that counted as lost: it costs nothing, and it tells that the
    /// device answers. False where the invoke id is not one of them.
    bool TakeLateAnswer(long invokeId);
    /// Outstanding, or lost on this connection.
    bool IsReserved(long invokeId) const { return FindByInvID(invokeId) >= 0 || lost_.count(invokeId) > 0; }
    int LostCount() const { return static_cast<int>(lost_.size()); }
    /// Forgets the requests of a connection that has ended, the lost ones too.
    void Clear();

    /// Since when, on the steady time, the device has answered none of the requests that were sent; nothing when it
    /// has answered all. A lost request leaves it as it was.
    std::optional<double> UnansweredSince() const { return unansweredSince_; }

    /// When the newest request was queued; IdleTime when there is none.
    std::time_t GetLastTime() const { return entries_.empty() ? IdleTime : entries_.back().TimeQueued; }
    std::time_t GetFirstTime() const { return entries_.empty() ? 0 : entries_.front().TimeQueued; }

    std::time_t IdleTime = 0; ///< When the device was last heard, by the host's date.
    double HeardAt = 0;       ///< The same on the steady time: the PDU that is being taken was read then.

private:
    std::vector<ElemReq4Cfg> entries_;
    std::unordered_set<long> lost_;
    std::optional<double> unansweredSince_;
};

constexpr int RequestQueueSlots = 32;
/// What queueing or sending gives when there is no room for the request.
constexpr int NoRoomForRequest = -3;

/// Wraps a confirmed request and gives it the next invoke id.
ElemReq4Cfg SetRqRsStandParam(MmsPduPtr pdu);
/// Renumbers a request whose invoke id is still outstanding or was lost on this connection. The ids come round, and a
/// request that the device never answered would take this one's answer. Only for the line thread.
void avoidOutstandingIds(vuIedRT& ied, ElemReq4Cfg& request);
/// The number of requests that wait now, or NoRoomForRequest. Any thread may queue.
int PutMMSReq2Queue(vuIedRT& ied, ElemReq4Cfg request);
/// Queues a request for whose answer nobody waits.
int BasePut2Query(vuIedRT& ied, MmsPduPtr pdu);

/// 0 for a PDU of a kind that has none.
long GetInvokeIDFromPDU(const MMSpdu& pdu);
const char* GetTypeMMS(MMSpdu_PR kind);
/// Writes the outstanding requests to the IED log.
void PRTConfReqArrayContent(vuIedRT& ied);
void logOutstandingCount(vuIedRT& ied);
