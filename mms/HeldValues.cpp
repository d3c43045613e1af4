#include "mms/HeldValues.h"

#include "mms/InformationReports.h"
#include "mms/ValueStore.h"

#include <algorithm>

namespace {

template <class Holders, class Holder>
bool holds(const Holders& holders, const Holder* except)
{
    return std::any_of(holders.begin(), holders.end(),
                       [&](const Holder* holder) { return holder != except && !holder->HeldMembers.empty(); });
}

} // namespace

bool holdsValues(const vuIedRT& ied, const vuRepCtrlRT* continuedReport, const vuDataSetRT* continuedPoll)
{
    return holds(ied.BRepList, continuedReport) || holds(ied.URepList, continuedReport) ||
           holds(ied.OnlyReadList, continuedPoll);
}

void deliverHeldValues(vuIedRT& ied, const vuRepCtrlRT* continuedReport, const vuDataSetRT* continuedPoll)
{
    // Most PDUs find none, and take no lock.
    if (!holdsValues(ied, continuedReport, continuedPoll))
        return;
    const QOptex::Guard guard(ied.StatusLock);
    for (const auto* blocks : {&ied.BRepList, &ied.URepList}) {
        for (vuRepCtrlRT* block : *blocks) {
            if (block != continuedReport)
                deliverHeldMembers(ied, *block);
        }
    }
    for (vuDataSetRT* set : ied.OnlyReadList) {
        if (set != continuedPoll) {
            for (const TwoInt position : std::exchange(set->HeldMembers, {}))
                MarkValueAndFillSupplBuf_New(position, ied);
        }
    }
}
