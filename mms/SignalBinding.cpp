#include "mms/Binding.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

/// A link that an earlier binder has made stays unless there is a new one.
void link(const vuIedRT& ied, TwoInt found, TwoInt& position, MyBufValueC*& buffer)
{
    if (!isComplete(found) && buffer)
        return;
    position = found;
    buffer = ied.Model.BufferAt(found);
}

/// Where the item of a configured reference stands in a logical device.
TwoInt positionIn(const vuIedRT& ied, int device, std::string_view reference)
{
    const auto ref = ObjectRef::parse(reference);
    return {device, ref ? ied.Model.Objects(device)->IndexOf(ref->item) : -1};
}

TwoInt GetPoint(std::string_view reference, const vuIedRT& ied)
{
    return ied.Model.Locate(ied.PrefixedName(reference));
}

/// Several signals may name one variable. The first of them gets its values.
void bindValueUnlessTaken(vuIedRT& ied, vuTabSignal& signal, TwoInt position)
{
    signal.AttrPos = position;
    if (const MyBufValueC* buffer = ied.Model.BufferAt(position); buffer && buffer->IdxInSL < 0)
        bindValue(ied, signal, position);
}

/// The host may have several tags on one attribute, and a member or free object of the description an element with its
/// own StrQ and StrT for each, in the same order. Each such element binds the next of those tags, and one beyond them
/// the last; a tag that no element has bound takes the binding of one that has.
class Twins {
public:
    explicit Twins(const vuIedRT& ied);
    /// The elements that follow belong to another member or free object, and start again at the first tag.
    void nextMember() { ++member_; }
    /// The signal that an element of a predefined set or of a free object binds.
    vuTabSignal* signalOf(const vuIedRT& ied, const std::string& name);
    /// Gives all tags on one attribute its values: the buffer names the first, and each names the next.
    void share();

private:
    struct Group {
        std::vector<vuTabSignal*> tags; ///< In list order.
        size_t bound = 0;               ///< The first so many have been bound by elements of their own.
        int member = -1;                ///< The last member whose elements named it, and how many of them did.
        size_t inMember = 0;
    };
    std::unordered_map<std::string_view, Group> groups_;
    int member_ = 0;
};

/// False when the element names nothing in its member's logical device.
bool bindElement(vuIedRT& ied, Twins& twins, const vuDataSetRT& set, TwoInt member, const vuSigDAElem& element)
{
    const auto name = ObjectRef::parse(ied.DeviceName(element.NameDAI));
    if (!name)
        return !set.IsPredefined();
    const int index = ied.Model.Objects(member.first)->IndexOfAfterPos(member.second, name->item);
    if (index < 0 || name->domain != ied.Model.Strings(member.first))
        return false;
    vuTabSignal* signal =
        set.IsPredefined() ? twins.signalOf(ied, element.NameDAI) : ied.Config.CfgSignalList.ObjectOf(element.NameDAI);
    if (!signal)
        return true;

    signal->MemberPos = member;
    bindValue(ied, *signal, {member.first, index});
    if (set.IsPredefined()) {
        link(ied, positionIn(ied, member.first, element.StrT), signal->TimePos, signal->TimeBuf);
        link(ied, positionIn(ied, member.first, element.StrQ), signal->QualPos, signal->QualBuf);
    } else {
        bindNearestStamps(ied, *signal);
    }
    return true;
}

/// Gives member i its position i, and gives the number of failures.
int bindMember(vuIedRT& ied, Twins& twins, vuDataSetRT& set, int i)
{
    const DataSetMember& member = set.Member(i);
    const TwoInt position = ied.Model.Locate(ied.DeviceName(member.Name()));
    set.Add2PosArr(isComplete(position) ? position : NoPosition);
    if (!isComplete(position))
        return member.Elements.IsEmpty() ? 0 : 1;

    int failures = 0;
    bool hasSignals = false;
    twins.nextMember();
    for (const vuSigDAElem* element : member.Elements) {
        if (element->IdxDump < 0)
            continue;
        hasSignals = true;
        failures += bindElement(ied, twins, set, position, *element) ? 0 : 1;
    }
    if (set.IsPredefined())
        set.PredefinedRecord->CfgSigInPredDSList.Objects(i)->HasSignals = hasSignals;
    return failures;
}

int bindDataSets(vuIedRT& ied, Twins& twins, const OwningList<vuDataSetRT>& sets)
{
    int failures = 0;
    for (vuDataSetRT* set : sets) {
        set->Positions.clear();
        for (int i = 0; i < set->GetdsContCount(); ++i)
            failures += bindMember(ied, twins, *set, i);
    }
    return failures;
}

/// Gives the number of free objects without elements.
int BindSignalfromFreeOb(vuIedRT& ied, Twins& twins)
{
    if (!ied.Config.FreeOb)
        return 0;
    int empty = 0;
    for (const vuTabSigInDS* object : ied.Config.FreeOb->CfgSigInPredDSList) {
        empty += object->Elements.IsEmpty() ? 1 : 0;
        twins.nextMember();
        for (const vuSigDAElem* element : object->Elements) {
            vuTabSignal* signal = twins.signalOf(ied, element->NameDAI);
            if (!signal)
                continue;
            bindValueUnlessTaken(ied, *signal, GetPoint(element->NameDAI, ied));
            link(ied, GetPoint(element->StrT, ied), signal->TimePos, signal->TimeBuf);
            link(ied, GetPoint(element->StrQ, ied), signal->QualPos, signal->QualBuf);
        }
    }
    return empty;
}

void BindFreeSignal(vuIedRT& ied)
{
    for (const int index : ied.FreeDAIdx) {
        vuTabSignal& signal = *ied.Config.CfgSignalList.Objects(index);
        const TwoInt position = GetPoint(signal.ProtName, ied);
        if (!isComplete(position))
            continue;
        signal.MemberPos = position;
        bindValueUnlessTaken(ied, signal, position);
        bindNearestStamps(ied, signal);
    }
}

void shareValue(const vuTabSignal& from, vuTabSignal& to)
{
    to.MemberPos = from.MemberPos;
    to.AttrPos = from.AttrPos;
    to.ValBuf = from.ValBuf;
}

void shareBinding(const vuTabSignal& from, vuTabSignal& to)
{
    shareValue(from, to);
    to.QualPos = from.QualPos;
    to.TimePos = from.TimePos;
    to.QualBuf = from.QualBuf;
    to.TimeBuf = from.TimeBuf;
}

Twins::Twins(const vuIedRT& ied)
{
    std::vector<vuTabSignal*> byReference(ied.Config.CfgSignalList.begin(), ied.Config.CfgSignalList.end());
    std::stable_sort(byReference.begin(), byReference.end(),
                     [](const vuTabSignal* a, const vuTabSignal* b) { return a->ProtName < b->ProtName; });
    for (auto first = byReference.cbegin(); first != byReference.cend();) {
        const auto last = std::find_if(first, byReference.cend(), [&](const vuTabSignal* signal) {
            return signal->ProtName != (*first)->ProtName;
        });
        if (last - first > 1)
            groups_[(*first)->ProtName].tags.assign(first, last);
        first = last;
    }
}

vuTabSignal* Twins::signalOf(const vuIedRT& ied, const std::string& name)
{
    const auto group = groups_.find(name);
    if (group == groups_.end())
        return ied.Config.CfgSignalList.ObjectOf(name);
    Group& twins = group->second;
    if (twins.member != member_) {
        twins.member = member_;
        twins.inMember = 0;
    }
    const size_t tag = std::min(twins.inMember++, twins.tags.size() - 1);
    twins.bound = std::max(twins.bound, tag + 1);
    return twins.tags[tag];
}

void Twins::share()
{
    for (const auto& [name, group] : groups_) {
        const std::vector<vuTabSignal*>& twins = group.tags;
        const auto bound = std::find_if(twins.begin(), twins.end(), [](const vuTabSignal* signal) {
            return signal->ValBuf && signal->ValBuf->IdxInSL == signal->IdSign;
        });
        if (bound == twins.end())
            continue;
        for (size_t i = 0; i < twins.size(); ++i) {
            if (i >= group.bound)
                shareBinding(**bound, *twins[i]);
            else if (!twins[i]->ValBuf) // An element of a free object binds no buffer that is taken.
                shareValue(**bound, *twins[i]);
            twins[i]->NextTwin = i + 1 < twins.size() ? twins[i + 1]->IdSign : MyBufValueC::NoSignal;
        }
        twins.front()->ValBuf->IdxInSL = twins.front()->IdSign;
    }
}

/// The member that each buffer of a set lies in.
std::unordered_map<const MyBufValueC*, TwoInt> membersByBuffer(const vuIedRT& ied, const vuDataSetRT& set)
{
    std::unordered_map<const MyBufValueC*, TwoInt> members;
    for (const TwoInt member : set.Positions) {
        const ItemList* items = ied.Model.Objects(member.first);
        for (int i = member.second, end = items ? items->EndOfComponents(i) : i; i < end; ++i) {
            if (items->Objects(i))
                members.emplace(items->Objects(i), member);
        }
    }
    return members;
}

/// Notes whether the qualities and times of the set's signals come with their values or apart from them.
void surveyStamps(const vuIedRT& ied, vuDataSetRT& set)
{
    set.HasDetachedStamps = false;
    const auto members = membersByBuffer(ied, set);
    for (const auto& [buffer, member] : members) {
        forEachSignalOf(ied, *buffer, [&, member = member](int index) {
            const vuTabSignal* signal = ied.Config.CfgSignalList.Objects(index);
            if (!signal)
                return;
            for (const MyBufValueC* stamp : {signal->QualBuf, signal->TimeBuf}) {
                const auto carrier = members.find(stamp);
                set.HasDetachedStamps |= carrier != members.end() && carrier->second != member;
            }
        });
    }
}

int logFailures(vuIedRT& ied, const char* label, int failures)
{
    if (failures > 0)
        ied.Put2Log(label + Int2Str(failures));
    return failures;
}

} // namespace

void bindValue(vuIedRT& ied, vuTabSignal& signal, TwoInt position)
{
    signal.AttrPos = position;
    signal.ValBuf = ied.Model.BufferAt(position);
    if (signal.ValBuf)
        signal.ValBuf->IdxInSL = signal.IdSign;
}

void bindNearestStamps(vuIedRT& ied, vuTabSignal& signal)
{
    const int device = signal.AttrPos.first;
    const ItemList& items = *ied.Model.Objects(device);
    const std::string_view item = items.Strings(signal.AttrPos.second);
    const size_t lastPart = item.rfind(ObjectRef::PartSeparator);
    if (lastPart == std::string_view::npos || (signal.TimeBuf && signal.QualBuf))
        return;

    const std::string_view parent = item.substr(0, lastPart);
    const int shortest = GetMinLPref(parent);
    int time = -1;
    int quality = -1;
    FindQTInList(items.Keys(), parent, time, quality, shortest < 0 ? static_cast<int>(parent.size()) : shortest);
    if (!signal.TimeBuf)
        link(ied, {device, time}, signal.TimePos, signal.TimeBuf);
    if (!signal.QualBuf)
        link(ied, {device, quality}, signal.QualPos, signal.QualBuf);
}

int BindSignalAsTwoInt4AllDs(vuIedRT& ied)
{
    ied.UnbindSignals();
    Twins twins(ied);
    int failures =
        logFailures(ied, "Function BindSignalfromListpdfDS ErrCount=", bindDataSets(ied, twins, ied.PdfDSList));
    failures += logFailures(ied, "Function BindSignalfromListUds ErrCount=", bindDataSets(ied, twins, ied.UserDSList));
    failures += logFailures(ied, "Function BindFreeSignal ErrCount=", BindSignalfromFreeOb(ied, twins));
    BindFreeSignal(ied);
    twins.share();
    ied.Held.dropPolls(); // Whether a poll is answered in parts is decided anew.
    for (vuDataSetRT* set : ied.AllDataSets())
        surveyStamps(ied, *set);
    return failures;
}
