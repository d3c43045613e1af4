/*
 * Moves values into and out of `ied.Held`, the store that the functions here share. Holding sets a
 * deadline; the delivering functions differ in what they take out, and pass it to one routine that
 * marks the variables under the status lock.
 */
#include "mms/HeldValues.h"

#include "mms/ValueStore.h"

namespace {

/// How long a report's segments, or a poll's answers, may be apart.
constexpr double HoldSeconds = 1;

std::vector<ModelVariable> variablesAt(const vuIedRT& ied, const std::vector<TwoInt>& positions)
{
    std::vector<ModelVariable> variables;
    variables.reserve(positions.size());
    // Positions that are not complete or have no item list are left out, so the result may be
    // shorter.
    for (const TwoInt position : positions) {
        if (const ItemList* items = isComplete(position) ? ied.Model.Objects(position.first) : nullptr)
            variables.push_back({position, items->Strings(position.second)});
    }
    return variables;
}

void deliver(vuIedRT& ied, const std::vector<TwoInt>& positions)
{
    if (positions.empty())
        return;
    const QOptex::Guard guard(ied.StatusLock);
    for (const TwoInt position : positions)
        MarkValueAndFillSupplBuf_New(position, ied);
}

} // namespace

void holdValues(vuIedRT& ied, HeldValueList::Holder holder, const std::vector<TwoInt>& positions)
{
    // Values held at steady time 100 get the deadline 101; releaseOverdueValues must be given the
    // same clock.
    ied.Held.hold(holder, variablesAt(ied, positions), ied.Line->steadyTime() + HoldSeconds);
}

void deliverHeldValues(vuIedRT& ied, HeldValueList::Holder holder)
{
    if (!ied.Held.empty())
        deliver(ied, ied.Held.take(holder));
}

void deliverAllHeldValues(vuIedRT& ied)
{
    if (!ied.Held.empty())
        deliver(ied, ied.Held.takeAll());
}

void releaseHeldValuesOver(vuIedRT& ied, const std::vector<TwoInt>& positions)
{
    if (!ied.Held.empty())
        deliver(ied, ied.Held.takeOverlapping(variablesAt(ied, positions)));
}

void releaseOverdueValues(vuIedRT& ied, double now)
{
    if (!ied.Held.empty())
        deliver(ied, ied.Held.takeDue(now));
}
