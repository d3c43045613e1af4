// Ways from a record to its ancestors and to the child lists of its table.
#include "config/URTxmlBDclasses.h"

vuRTxmlBD* vuRTxmlBD::GetHostOb(std::string_view className)
{
    vuRTxmlBD* record = this;
    while (record && !record->ClassNameIs(className))
        record = record->Parent;
    return record;
}

int vuRTxmlBD::GetFirstList()
{
    // While a walk is under way, this ends it.
    listCursor_ = listCursor_ == -1 ? 0 : -1;
    return GetNextList();
}

int vuRTxmlBD::GetNextList()
{
    while (listCursor_ >= 0 && listCursor_ < attributes_.count()) {
        const int row = listCursor_++;
        if (std::holds_alternative<AttributeRow::ChildList>(attributes_[row].field))
            return row;
    }
    listCursor_ = -1;
    return -1;
}
