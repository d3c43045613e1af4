#pragma once

#include "core/ObjectRef.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

class vuDataSetRT;
class vuRepCtrlRT;

/// A variable of the object model, with the name by which it is compared: a name can stand twice in an item list,
/// by itself and inside a structure, with one buffer.
struct ModelVariable {
    TwoInt position;
    std::string name;

    /// Whether the two share a buffer: one is the other, or one of its components.
    bool overlaps(const ModelVariable& other) const
    {
        return position.first == other.position.first &&
               (name == other.name || isComponentOf(name, other.name) || isComponentOf(other.name, name));
    }
};

/// The values of reports and polls that wait for a quality or time that a later segment or answer of theirs may
/// bring, in the order in which they were held. Only the line thread uses it.
class HeldValueList {
public:
    /// The block of a report that comes in segments, or the set of a poll that is answered in parts.
    using Holder = std::variant<const vuRepCtrlRT*, const vuDataSetRT*>;

    /// Costs nothing, as it is asked at every PDU.
    bool empty() const { return holdings_.empty(); }
    bool holds(Holder holder) const { return find(holder) != holdings_.end(); }
    /// Whether the holder holds a variable that overlaps one of the others.
    bool holdsAnyOf(Holder holder, const std::vector<ModelVariable>& others) const;
    std::optional<double> nextDeadline() const;

    /// Holds the variables until the deadline, by which the holder's next segment or answer has to come. With none,
    /// it only moves the deadline of what the holder holds.
    void hold(Holder holder, const std::vector<ModelVariable>& variables, double deadline);

    // Each gives the positions that it takes, in the order in which they were held.
    std::vector<TwoInt> take(Holder holder);
    /// Those that overlap one of the others, whoever holds them.
    std::vector<TwoInt> takeOverlapping(const std::vector<ModelVariable>& others);
    /// Those whose deadline has passed.
    std::vector<TwoInt> takeDue(double now);
    std::vector<TwoInt> takeAll();
    /// Forgets what polls hold.
    void dropPolls();
    void drop(Holder holder);

private:
    struct Holding {
        Holder holder;
        double deadline;
        std::vector<ModelVariable> variables;
    };

    std::vector<Holding>::const_iterator find(Holder holder) const;
    /// Takes, holding by holding, what `takes` says of each variable; a holding left empty goes.
    template <class Takes>
    std::vector<TwoInt> takeIf(Takes takes);

    std::vector<Holding> holdings_; ///< None is empty, so their number counts the holders.
};
