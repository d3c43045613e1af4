/*
 * Keeps the variables of each holder in one holding with one common deadline, and gives back their
 * positions when they are released. A holding starts and grows in hold(). The functions that take
 * differ only in the condition that they pass to takeIf, which does the removal and discards
 * emptied holdings. dropPolls erases whole holdings itself, since nobody needs their positions.
 */
#include "ied/HeldValueList.h"

#include <algorithm>

namespace {

// False when there are no others, so takeOverlapping then takes nothing.
bool overlapsAny(const ModelVariable& variable, const std::vector<ModelVariable>& others)
{
    return std::any_of(others.begin(), others.end(),
                       [&](const ModelVariable& other) { return other.overlaps(variable); });
}

} // namespace

bool HeldValueList::holdsAnyOf(Holder holder, const std::vector<ModelVariable>& others) const
{
    // A holder without a holding gives false.
    const auto holding = find(holder);
    return holding != holdings_.end() &&
           std::any_of(holding->variables.begin(), holding->variables.end(),
                       [&](const ModelVariable& variable) { return overlapsAny(variable, others); });
}

std::optional<double> HeldValueList::nextDeadline() const
{
    // With deadlines 12.5 and 10.0 this finds 10.0. Without holdings min_element gives the end,
    // which must not be dereferenced and becomes nullopt.
    const auto earliest = std::min_element(holdings_.begin(), holdings_.end(),
                                           [](const Holding& a, const Holding& b) { return a.deadline < b.deadline; });
    return earliest == holdings_.end() ? std::nullopt : std::optional(earliest->deadline);
}

void HeldValueList::hold(Holder holder, const std::vector<ModelVariable>& variables, double deadline)
{
    auto holding =
        std::find_if(holdings_.begin(), holdings_.end(), [&](const Holding& h) { return h.holder == holder; });
    if (holding == holdings_.end()) {
        // An empty holding would make empty() and holds() report something held where there is
        // nothing.
        if (variables.empty())
            return;
        holding = holdings_.insert(holdings_.end(), {holder, deadline, {}});
    }
    // The new deadline counts for what was held before, too. Variables held until 10.0 are no
    // longer due at 11.0 once a call, even one without variables, has given 12.0.
    holding->deadline = deadline;
    // Nothing is compared here, so a variable that is held twice is also given back twice.
    holding->variables.insert(holding->variables.end(), variables.begin(), variables.end());
}

std::vector<TwoInt> HeldValueList::take(Holder holder)
{
    return takeIf([&](const Holding& holding, const ModelVariable&) { return holding.holder == holder; });
}

std::vector<TwoInt> HeldValueList::takeOverlapping(const std::vector<ModelVariable>& others)
{
    return takeIf([&](const Holding&, const ModelVariable& variable) { return overlapsAny(variable, others); });
}

std::vector<TwoInt> HeldValueList::takeDue(double now)
{
    // A deadline equal to now is already due. Both times must come from the same clock.
    return takeIf([&](const Holding& holding, const ModelVariable&) { return holding.deadline <= now; });
}

std::vector<TwoInt> HeldValueList::takeAll()
{
    return takeIf([](const Holding&, const ModelVariable&) { return true; });
}

void HeldValueList::dropPolls()
{
    // The pointer type in the variant tells the two kinds apart: a data set stands for a poll, a
    // report control for a report.
    const auto isPoll = [](const Holding& holding) {
        return std::holds_alternative<const vuDataSetRT*>(holding.holder);
    };
    holdings_.erase(std::remove_if(holdings_.begin(), holdings_.end(), isPoll), holdings_.end());
}

void HeldValueList::drop(Holder holder)
{
    // The positions are discarded, so the caller learns nothing of what was held.
    take(holder);
}

std::vector<HeldValueList::Holding>::const_iterator HeldValueList::find(Holder holder) const
{
    return std::find_if(holdings_.begin(), holdings_.end(), [&](const Holding& h) { return h.holder == holder; });
}

template <class Takes>
std::vector<TwoInt> HeldValueList::takeIf(Takes takes)
{
    std::vector<TwoInt> taken;
    for (Holding& holding : holdings_) {
        // The variables that stay move to the front and the taken ones behind them, both in their
        // old order: of A, B, C with B taken, it leaves A, C, B. std::remove_if would not do, as
        // the elements behind its result cannot be relied on.
        const auto kept =
            std::stable_partition(holding.variables.begin(), holding.variables.end(),
                                  [&](const ModelVariable& variable) { return !takes(holding, variable); });
        for (auto variable = kept; variable != holding.variables.end(); ++variable)
            taken.push_back(variable->position);
        holding.variables.erase(kept, holding.variables.end());
    }
    // Emptied holdings go only after the loop, because erasing inside it would invalidate its
    // iterators.
    holdings_.erase(std::remove_if(holdings_.begin(), holdings_.end(),
                                   [](const Holding& holding) { return holding.variables.empty(); }),
                    holdings_.end());
    return taken;
}
