// The member lists of the data sets, as the device gives them.

#include "mms/MmsNames.h"
#include "mms/NameLists.h"

namespace {

constexpr const char* Title = " ParseGetNamedVariableListAttributes";
constexpr int ForeignMember = -1;
constexpr int UnknownDataSet = -2;

/// A name of the device as the configuration writes it; nothing when it lacks the IED name that it should have.
std::optional<std::string> configuredName(const vuIedRT& ied, const VariableName& name)
{
    if (ied.HasFullNames())
        return name.text();
    if (!contains(name.domain, ied.IedName()))
        return std::nullopt;
    return name.text().substr(ied.IedName().size());
}

vuDataSetRT* dataSetNamed(const vuIedRT& ied, const ObjectName& listName)
{
    if (const auto name = domainSpecific(listName))
        return ied.FindDSRT(configuredName(ied, *name).value_or(name->text()));
    return ied.FindDSRT(textOf(listName.present == ObjectName_PR_vmd_specific ? listName.choice.vmd_specific
                                                                              : listName.choice.aa_specific));
}

/// Whether the device holds a user set with the configured members that it has, in our order.
bool areAsConfigured(const vuIedRT& ied, const vuDataSetRT& set, const VariableList& members)
{
    const StringList held = set.MembersHeld(ied);
    int i = 0;
    for (const ListedVariable& member : itemsOf(members)) {
        const auto name = domainSpecific(member);
        if (!name || member.alternateAccess || name->text() != ied.DeviceName(held.Strings(i++)))
            return false;
    }
    return i == held.Count();
}

bool takeMembers(const vuIedRT& ied, vuDataSetRT& set, const VariableList& members)
{
    for (const ListedVariable& member : itemsOf(members)) {
        const auto name = domainSpecific(member);
        if (!name)
            return false;
        const auto reference = set.Scope == NameScope::Domain ? configuredName(ied, *name) : name->text();
        if (!reference)
            return false;
        set.Add2RTContList(*reference);
    }
    return true;
}

} // namespace

int ParseGetNamedVariableListAttributes(const ObjectName& listName, const VariableListAttributesResponse& response,
                                        vuIedRT& ied)
{
    ied.Prt2KivLog(Title, "Begin ParseNamed...");
    vuDataSetRT* set = dataSetNamed(ied, listName);
    if (!set)
        return UnknownDataSet;
    if (set->Scope == NameScope::Domain)
        set->MemberFlags.resize(itemsOf(response.listOfVariable).size());
    else
        set->Deletable = response.mmsDeletable;

    set->Content.Clear();
    set->MembersAsConfigured = !set->IsPredefined() && areAsConfigured(ied, *set, response.listOfVariable);
    // A user set with members that are not ours is polled, which is no reason to drop the connection.
    if (!takeMembers(ied, *set, response.listOfVariable) && set->IsPredefined())
        return ForeignMember;
    ied.Prt2KivLog(Title, "End ParseNamed..");
    return 0;
}

void RTContFromCfg(const vuIedRT& ied, vuDataSetRT& set)
{
    for (int i = 0; i < set.GetdsContCount(); ++i)
        set.Add2RTContList(set.IsPredefined() ? ied.DeviceName(set.GetFObName(i)) : set.GetFObName(i));
}
