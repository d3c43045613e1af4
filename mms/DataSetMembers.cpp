// The member lists of the data sets, as the device gives them.

#include "mms/MmsNames.h"
#include "mms/NameLists.h"

namespace {

constexpr const char* Title = " ParseGetNamedVariableListAttributes";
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

/// The names of the members as the device gives them; empty for one that is not domain-specific.
std::vector<std::string> namesOf(const VariableList& members)
{
    std::vector<std::string> names;
    for (const ListedVariable& member : itemsOf(members)) {
        const auto name = domainSpecific(member);
        names.push_back(name ? name->text() : std::string());
    }
    return names;
}

/// Whether the members are just these whole variables, in this order.
bool areThese(const vuIedRT& ied, const StringList& configured, const VariableList& members)
{
    int i = 0;
    for (const ListedVariable& member : itemsOf(members)) {
        const auto name = domainSpecific(member);
        if (!name || member.alternateAccess || i == configured.Count() ||
            name->text() != ied.DeviceName(configured.Strings(i++)))
            return false;
    }
    return i == configured.Count();
}

/// A user set is reported where the device keeps it with all our members, or with those that the model holds, with
/// which we define it. Each member of the device's set then goes to the configured member of its name, and one that
/// the stored model lacks gets no value.
void takeUserSet(vuIedRT& ied, vuDataSetRT& set, const VariableList& members)
{
    const StringList held = set.MembersHeld(ied);
    const bool all = areThese(ied, set.GetDSListRef(), members);
    set.MembersAsConfigured = all || areThese(ied, held, members);
    if (!set.MembersAsConfigured)
        return;
    set.FollowDeviceOrder(ied, namesOf(members));
    // Without a stored model the line has said so once, and blames no member.
    for (int i = 0; ied.PrevRead && ied.Config.ShortModel && i < set.GetdsContCount(); ++i) {
        if (held.IndexOf(set.GetFObName(i)) < 0)
            ied.logLacking(set.GetFObName(i));
    }
}

/// The device's set orders the values of its reports, whatever order the description gives its members in.
void takePredefinedSet(vuIedRT& ied, vuDataSetRT& set, const VariableList& members)
{
    const StringList lacking = set.FollowDeviceOrder(ied, namesOf(members));
    for (int i = 0; i < lacking.Count(); ++i)
        ied.logLackingOnce("QueryContextPdfDS", "The device's data set " + set.NameOnDevice(ied), lacking.Strings(i),
                           "so its reports bring that member no values");
}

/// A member that the configuration cannot name, being of none of its logical devices or not domain-specific, is passed
/// over, as any that the description lacks: its place in the reports is kept by the device's names.
void takeMembers(const vuIedRT& ied, vuDataSetRT& set, const VariableList& members)
{
    for (const ListedVariable& member : itemsOf(members)) {
        const auto name = domainSpecific(member);
        if (!name)
            continue;
        if (const auto reference = set.Scope == NameScope::Domain ? configuredName(ied, *name) : name->text())
            set.Add2RTContList(*reference);
    }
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
    set->MembersAsConfigured = false;
    // A user set with members that are not ours is polled.
    if (!set->IsPredefined())
        takeUserSet(ied, *set, response.listOfVariable);
    takeMembers(ied, *set, response.listOfVariable);
    if (set->IsPredefined())
        takePredefinedSet(ied, *set, response.listOfVariable);
    ied.Prt2KivLog(Title, "End ParseNamed..");
    return 0;
}

void RTContFromCfg(const vuIedRT& ied, vuDataSetRT& set)
{
    for (int i = 0; i < set.GetdsContCount(); ++i)
        set.Add2RTContList(set.IsPredefined() ? ied.DeviceName(set.GetFObName(i)) : set.GetFObName(i));
}
