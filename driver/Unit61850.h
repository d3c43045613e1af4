#pragma once

#include "config/TagIndex.h"
#include "driver/TagItem.h"

#include <memory>
#include <vector>

class vuIedRT;
class vuTabIed;

/// The line's one unit: its parameters and its tag items. The lists do not change after start-up.
class Unit61850 {
public:
    void AddItem(std::unique_ptr<ItemTag61850> item);
    void SortTagItems();
    /// Builds the index by which a signal finds its item.
    void FillArrTagIdAndTagNum();
    /// Hands the unit's reporting and polling settings on to the predefined data sets.
    void SetUseRep(vuTabIed& config) const;

    const std::vector<std::unique_ptr<ItemTag61850>>& Items() const { return items_; }
    /// By the host's tag number; null when there is none.
    ItemTag61850* FindItemByID(uint32_t tagNumber) const;
    /// By the TagNum of a signal; null when there is none.
    ItemTag61850* FindItemByOwnId(int ownId) const;
    /// Hands a queued write of the host to the command admission.
    static void SetValue(vuIedRT& ied, const kivMyTag& write);

    uint32_t Number = 0;
    std::string IedName = "Ied1";
    std::string Address;
    int type_load = 0;
    bool prevRead = false;
    bool notUseRep = false;
    int PollInterval = 0;

private:
    ItemTag61850* itemAt(int position) const { return position < 0 ? nullptr : items_[position].get(); }

    std::vector<std::unique_ptr<ItemTag61850>> items_;
    std::vector<TwoIntQ> RefItem;           ///< Positions by host tag number.
    std::vector<TwoIntQ> ArrTagIdAndTagNum; ///< Positions by own id.
};
