#pragma once

#include "config/DataSetRecords.h"
#include "core/UMystringOper.h"
#include "ied/NameScope.h"

#include <vector>

class vuIedRT;
class vuRepCtrlRT;

/// The runtime side of a data set: one that the device holds (predefined), or one that we define on it (user).
class vuDataSetRT {
public:
    explicit vuDataSetRT(vuTabDataSet& record);
    /// An association-specific set gets the suffix behind its name.
    vuDataSetRT(vuTabCl_DS& record, const std::string& suffix);

    bool IsPredefined() const { return PredefinedRecord != nullptr; }
    /// Whether no report control block is to be captured for this predefined set.
    bool IsUnusedRep() const { return PredefinedRecord && PredefinedRecord->unusedRep; }
    /// The references of the configured members.
    const StringList& GetDSListRef() const;
    int GetdsContCount() const { return GetDSListRef().Count(); }
    const std::string& GetFObName(int i) const { return GetDSListRef().Strings(i); }
    /// The configured members that the device's model holds, with which a user set is defined.
    StringList MembersHeld(const vuIedRT& ied) const;
    DataSetMember& Member(int i) const;
    void GetAllDaiList(ObjectList<vuSigDAElem>& out) const;
    /// The polling period in ms.
    int GetPoolTm() const;

    /// The reference that stands for the set in the DatSet of a report control block; empty for an unknown scope.
    std::string GetDataSetRef(const std::string& prefix) const;
    std::string GetDataSetRef(const vuIedRT& ied) const;
    /// The name under which the device lists the set.
    std::string NameOnDevice(const vuIedRT& ied) const;

    void Add2PosArr(TwoInt position) { Positions.push_back(position); }
    /// Orders the positions and member flags as the device's set orders its members, by their names as the device
    /// gives them: each takes those of the configured member of its name, and one that the configuration lacks is
    /// passed over. Where the lists agree, or no name matches, the configured order stands. Gives the configured
    /// members that the device's set lacks, if the order has changed.
    StringList FollowDeviceOrder(const vuIedRT& ied, const std::vector<std::string>& onDevice);
    /// Also links the block to this set.
    int Add2RepInstList(std::string name, vuRepCtrlRT& block);
    /// The index of the reference in Content, where it stands once.
    int Add2RTContList(const std::string& reference);

    vuTabDataSet* const PredefinedRecord = nullptr;
    vuTabCl_DS* const UserRecord = nullptr;
    const NameScope Scope;
    const std::string Name;
    const bool Buffered = false;
    std::vector<int> MemberFlags; ///< 1 where a host signal was found; reports pass over a negative one.

    // What the device says of it.
    bool OnDevice = false;
    bool Deletable = true;
    bool MembersAsConfigured = false;  ///< A user set that the device holds with just our members, in our order.
    bool TooLargeToDefine = false;     ///< The device would not take its definition: it is polled.
    ObjectList<DataSetMember> Content; ///< The member references.

    // Set by the binders.
    std::vector<TwoInt> Positions;  ///< Of member i in the object model: of the device's set once that is read.
    bool HasDetachedStamps = false; ///< Some signal's q or t is in another member than its value.
    uint64_t PollArrival = 0;       ///< That of its last poll.
    int PollReadsAwaited = 0;       ///< The reads of that poll whose answers are awaited.

    // Its reports.
    ObjectList<vuRepCtrlRT> RepInstList; ///< The blocks that are configured to report it.
    bool Active = false;                 ///< A block is captured for it.
    std::string LastRepName;             ///< The block that was captured for it last.
};
