// Setting up a report control block without the device. The line always reads its blocks instead.

#include "ied/UIedClass.h"

namespace {

constexpr uint8_t DefTrgOpts = 0x7c; ///< All five triggers.

void load(MyBufValueC& buffer, const std::string& text)
{
    buffer.StoreString(text);
}

template <class T>
void load(MyBufValueC& buffer, const T& value)
{
    buffer.FromBuf(&value, sizeof value);
}

} // namespace

void vuRepCtrlRT::setCommonDefaults(vuIedRT& ied)
{
    RptID.clear();
    RptEna = GI = false;
    ConfRev = 0;
    OptFlds = {};
    BufTm = 100;
    SqNum = 1;
    IntgPd = 10800;
    if (!isComplete(Position))
        return;
    const ItemList& items = *ied.Model.Objects(Position.first);
    for (const RepAttributeRow& row : Attributes) {
        if (MyBufValueC* buffer = items.Objects(items.FindComponent(Position.second, row.name))) {
            buffer->SetType(row.type, row.size);
            std::visit([&](auto field) { load(*buffer, this->*field); }, row.field);
        }
    }
}

void vuRepBRCBRT::SetDefValue(vuIedRT& ied)
{
    TrgOps = 0;
    PurgeBuf = false;
    EntryID = {};
    TimeOfEntry = {};
    setCommonDefaults(ied);
}

void vuRepURCBRT::SetDefValue(vuIedRT& ied)
{
    TrgOps = DefTrgOpts;
    Resv = false;
    setCommonDefaults(ied);
}

int vuRepCtrlRT::BindRep(const vuIedRT& ied, std::string_view reference)
{
    const TwoInt position = ied.Model.Locate(reference);
    if (!isComplete(position))
        return -1;
    Position = position;
    return 0;
}

std::string vuRepBRCBRT::EntryID2Str() const
{
    std::string text;
    for (const uint8_t octet : EntryID)
        text += Int2Str(octet) + " ";
    return text;
}
