/*
 * Ties the answers to one poll's reads together through an arrival number and a count of awaited
 * reads, both kept in the set. joinPollArrival counts up as reads are sent, and deliverAnswer
 * counts down as they are answered or refused.
 */
#include "mms/PollArrival.h"

#include "mms/HeldValues.h"
#include "mms/ReadWrite.h"
#include "mms/ValueStore.h"

namespace {

/// The set whose current poll awaits the answer to this request; null for any other request.
vuDataSetRT* awaitingSet(const ElemReq4Cfg& request)
{
    vuDataSetRT* set = request.PolledSet;
    // A read of an earlier poll carries an older arrival number, so its answer cannot count down
    // the current poll.
    return set && request.PollArrival == set->PollArrival && set->PollReadsAwaited > 0 ? set : nullptr;
}

} // namespace

void joinPollArrival(vuIedRT& ied, ElemReq4Cfg& read, bool firstOfPoll)
{
    vuDataSetRT& set = *read.PolledSet;
    if (firstOfPoll) {
        deliverHeldValues(ied, &set);
        set.PollArrival = ied.Model.NewArrival();
        set.PollReadsAwaited = 0;
    }
    read.PollArrival = set.PollArrival;
    ++set.PollReadsAwaited;
}

uint64_t arrivalOfAnswer(vuIedRT& ied, const ElemReq4Cfg& request, const std::vector<TwoInt>& answered)
{
    releaseHeldValuesOver(ied, answered);
    const vuDataSetRT* set = awaitingSet(request);
    return set ? set->PollArrival : ied.Model.NewArrival();
}

void deliverAnswer(vuIedRT& ied, const ElemReq4Cfg& request, const std::vector<TwoInt>& answered)
{
    if (vuDataSetRT* set = awaitingSet(request)) {
        // With three reads and detached stamps, the count drops to 2 and 1 while values are held;
        // at 0 the held ones go out ahead of the last answer's own.
        const bool last = --set->PollReadsAwaited == 0;
        if (set->HasDetachedStamps && !last)
            return holdValues(ied, set, answered);
        if (set->HasDetachedStamps)
            deliverHeldValues(ied, set);
    }
    for (const TwoInt position : answered)
        MarkValueAndFillSupplBuf_New(position, ied);
}

void takeLostPollRead(const ElemReq4Cfg& read, vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock); // as for an answer
    // Looked up first, because takeRefusedPoll counts this read off, and once the count is 0
    // awaitingSet gives null.
    vuDataSetRT* set = awaitingSet(read);
    takeRefusedPoll(read, ied);
    if (!set)
        return;
    set->PollReadsAwaited = 0;
    deliverHeldValues(ied, set);
}
