#include "ied/spare/ModelQueries.h"

#include "ied/spare/Nameplates.h"

namespace {

bool isInModel(const vuIedRT& ied, TwoInt position)
{
    const ItemList* items = ied.Model.Objects(position.first);
    return items && position.second >= 0 && position.second < items->Count();
}

} // namespace

int IsStructElem(const vuIedRT& ied, TwoInt position)
{
    if (!isInModel(ied, position))
        return -1;
    return ied.Model.Objects(position.first)->EndOfComponents(position.second) > position.second + 1 ? 1 : 0;
}

std::string GetValueAsString(const vuIedRT& ied, TwoInt position)
{
    if (IsStructElem(ied, position) != 1)
        return ied.Model.BufferAt(position) ? ied.Model.BufferAt(position)->Tostring() : "";
    const ItemList& items = *ied.Model.Objects(position.first);
    std::string text;
    for (int i = position.second + 1, end = items.EndOfComponents(position.second); i < end; ++i) {
        if (items.Objects(i) && !items.Objects(i)->IsStruct())
            text += items.Objects(i)->Tostring() + " ";
    }
    return text;
}

std::string GetFullNameObByIdexes(const vuIedRT& ied, TwoInt position)
{
    if (!isInModel(ied, position))
        return {};
    return ied.Model.Strings(position.first) + "/" + ied.Model.Objects(position.first)->Strings(position.second);
}

int GetErrorWr(const vuIedRT& ied, std::string_view domain, std::string_view item)
{
    constexpr int NoBuffer = -100;
    const TwoInt position = ied.Model.Locate(domain, item);
    if (!isComplete(position))
        return -1;
    return ied.Model.BufferAt(position) ? ied.Model.BufferAt(position)->AccessError : NoBuffer;
}

int GetDomainAndObjectName(std::string_view reference, std::string& domain, std::string& object)
{
    const auto name = ObjectRef::parse(reference);
    domain = name ? name->domain : "";
    object = name ? name->item : "";
    return name ? 0 : -1;
}

int GetDomainAndObjectName(const vuRepCtrlRT* block, const vuIedRT* ied)
{
    return block && ied ? 0 : -1;
}

int GetPartNamesByFullNames(std::string_view name, std::string& node, std::string& fc, std::string& dataObject,
                            std::string& rest)
{
    int found = 0;
    bool more = !name.empty();
    for (std::string* part : {&node, &fc, &dataObject, &rest}) {
        const size_t end = part == &rest ? std::string_view::npos : name.find(ObjectRef::PartSeparator);
        *part = name.substr(0, std::min(end, ObjectRef::MaxItemLength));
        found = more ? found << 1 | 1 : found;
        more = end != std::string_view::npos;
        name = more ? name.substr(end + 1) : std::string_view();
    }
    return found;
}

int FirstFillSeparateNamePlt(vuIedRT& ied)
{
    for (const vuTabNamPlt* record : ied.Config.CfgNamPltList) {
        const auto [domain, nameplate] = nameplateOf(ied, *record);
        ItemList* items = ied.Model.ObjectOf(domain);
        if (!items)
            return -1;
        items->AddString(record->LNname);
        items->AddString(record->LNname + "$DC");
        items->Objects(items->AddVariable(nameplate))->SetType(ValueType::Structure);
        items->AddVariable(nameplate + "$vendor");
        for (const char* text : {"$swRev", "$d", "$configRev"})
            items->Objects(items->AddVariable(nameplate + text))->SetType(ValueType::VisibleString);
    }
    return ied.Config.CfgNamPltList.IsEmpty() ? -1 : 0;
}
