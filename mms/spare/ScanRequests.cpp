#include "mms/spare/ScanRequests.h"

#include "core/SystemClock.h"
#include "ied/UIedClass.h"
#include "mms/UMMSonC.h"

#include <QThread>

namespace {

constexpr int FreeObjectsPerRead = 60;
constexpr int MembersPerQueuedRead = 10;
constexpr int MembersPerDirectRead = 30;
constexpr unsigned long ChunkPauseMs = 30;
constexpr unsigned long SetPauseMs = 100;

/// The names of a set's content are full already when the device gave them for a vmd or association scope.
MmsPduPtr readOf(const vuIedRT& ied, const StringList& names, int from, int count)
{
    const auto domainOf = [&](std::string_view device) {
        return ied.Model.IndexOf(device) >= 0 ? std::string(device) : ied.DeviceName(device);
    };
    return pduGetReadDomainSpecList(names, from, std::min(from + count, names.Count()), domainOf);
}

/// False when the queue is full.
bool queueReads(vuIedRT& ied, const StringList& names, int perRead, unsigned long pauseMs)
{
    for (int from = 0; from < names.Count(); from += perRead) {
        if (BasePut2Query(ied, readOf(ied, names, from, perRead)) < 0)
            return false;
        QThread::msleep(pauseMs);
    }
    return true;
}

bool isDue(const vuDataSetRT& set, int tick)
{
    const int seconds = set.GetPoolTm() / MsPerSecond;
    return !set.Active && (seconds < 1 || tick % seconds == 0);
}

/// Empty when the set is not due. A copy, since the line thread changes the set meanwhile.
StringList namesToRead(const vuIedRT& ied, const vuDataSetRT& set, int tick)
{
    const QOptex::Guard guard(ied.StatusLock);
    StringList names;
    if (!isDue(set, tick))
        return names;
    for (int i = 0; i < set.Content.Count(); ++i) {
        const bool flagged = static_cast<size_t>(i) < set.MemberFlags.size() && set.MemberFlags[i] > 0;
        if (!set.IsPredefined() || (set.Content.Objects(i) && flagged))
            names.AddString(set.Content.Strings(i));
    }
    return names;
}

void queueDueSets(vuIedRT& ied, const OwningList<vuDataSetRT>& sets, int tick)
{
    for (const vuDataSetRT* set : sets) {
        if (!queueReads(ied, namesToRead(ied, *set, tick), MembersPerQueuedRead, ChunkPauseMs))
            return;
    }
}

} // namespace

void QueryEmpty(vuIedRT& ied, int /*tick*/)
{
    if (ied.Config.FreeOb)
        queueReads(ied, ied.Config.FreeOb->CfgSigInPredDSList.Keys(), FreeObjectsPerRead, 0);
}

void QueryEmptyPdf(vuIedRT& ied, int tick)
{
    queueDueSets(ied, ied.PdfDSList, tick);
}

void QueryEmptyUds(vuIedRT& ied, int tick)
{
    queueDueSets(ied, ied.UserDSList, tick);
}

int SendRead4OnlyReadDS(vuIedRT& ied, const vuDataSetRT& set)
{
    StringList known;
    for (int i = 0; i < set.GetdsContCount(); ++i) {
        if (isComplete(ied.Model.Locate(ied.DeviceName(set.GetFObName(i)))))
            known.AddString(set.GetFObName(i));
        else
            ied.Put2Log("Error on OnlyRead Action: unknow item =" + set.GetFObName(i) + " in -" + set.Name);
    }
    if (known.IsEmpty() || !ied.Line) {
        ied.Put2Log("Not fatal Error: it's imposible send -" + set.Name);
        return 0;
    }
    for (int from = 0; from < known.Count(); from += MembersPerDirectRead) {
        // The line drops the connection over a request that it has no room for.
        const bool refused = ied.ConfReqArray.IsFull();
        ied.Line->WriteMMS(readOf(ied, known, from, MembersPerDirectRead));
        if (refused) {
            ied.Put2Log("Error on Send Operation in SendRead4OnlyReadDS(errCode)=" + Int2Str(NoRoomForRequest));
            ied.ConfReqArray.Clear();
            return NoRoomForRequest;
        }
    }
    return 0;
}

void ScanIedOnlyRead(vuIedRT& ied)
{
    for (const vuDataSetRT* set : ied.OnlyReadList) {
        if (ied.GetStatus() != IedRun || !ied.GetActive() || SendRead4OnlyReadDS(ied, *set) < 0)
            return;
        QThread::msleep(SetPauseMs);
    }
}
