/*
 * Owns the tag items of a unit and finds them through two indexes, one by host tag number and one
 * by own id. Both hold positions in items_, so items may be appended but not reordered or erased.
 * Add all items first, then sort and fill the indexes, then look up.
 */
#include "driver/Unit61850.h"

#include "mms/Control.h"

#include <cstdio>

void Unit61850::AddItem(std::unique_ptr<ItemTag61850> item)
{
    // Beyond its intended size the index grows all the same: a tag outside it could not be written.
    constexpr size_t IntendedItems = 15000;
    // Equality makes the message appear once, when item 15001 arrives.
    if (RefItem.size() == IntendedItems)
        std::puts("Unit61850::AddItem: переполнен массив RefItem");
    // Must precede the push: the size is still the new item's position, and the item has not been
    // moved from.
    RefItem.push_back({static_cast<int32_t>(items_.size()), static_cast<int32_t>(item->TagNum)});
    items_.push_back(std::move(item));
}

void Unit61850::SortTagItems()
{
    sortByTagNum(RefItem);
}

void Unit61850::FillArrTagIdAndTagNum()
{
    for (size_t position = 0; position < items_.size(); ++position) {
        // Judged once, here: acknowledgementOf later overwrites IsCommand without touching this
        // index.
        if (!items_[position]->IsCommand)
            ArrTagIdAndTagNum.push_back({static_cast<int32_t>(position), items_[position]->OwnId});
    }
    sortByTagNum(ArrTagIdAndTagNum);
}

void Unit61850::SetUseRep(vuTabIed& config) const
{
    for (vuTabDataSet* record : config.CfgDataSetList) {
        record->unusedRep = notUseRep;
        record->poolTm = PollInterval;
    }
}

ItemTag61850* Unit61850::FindItemByID(uint32_t tagNumber) const
{
    return itemAt(FindTagNum(RefItem, static_cast<int32_t>(tagNumber)));
}

ItemTag61850* Unit61850::FindItemByOwnId(int ownId) const
{
    return itemAt(FindTagNum(ArrTagIdAndTagNum, ownId));
}

void Unit61850::SetValue(vuIedRT& ied, const kivMyTag& write)
{
    const ItemTag61850& item = *write.item;
    CheckTag(ied, {*write.item, item.tag_id, write.wholeNumber(), write.connection, write.takenAt, item.IsCommandTag(),
                   write});
}
