#include "mms/NameLists.h"

#include <algorithm>

namespace {

constexpr int DoesNotFit = -2;

/// Appends the names of one answer, each behind the prefix, and notes where the list goes on. A listing that gives
/// a name of one of its earlier pages again goes round, and is named in vuIedRT::ListingGoneRound; only the name that
/// the page goes on after may come again, as some devices begin their pages with it, if the page moves on beyond it.
template <class Names>
void takePage(const GetNameListResponse& response, const std::string& prefix, Names& names, std::string_view listing,
              vuIedRT& ied)
{
    const auto page = itemsOf(response.listOfIdentifier);
    const std::string last(page.empty() ? std::string_view() : textOf(page[page.size() - 1]));
    const bool goesOn = moreFollows(response) && !last.empty();
    ListingMemory& given = ied.ListingNames;
    if (ied.continueAfter.empty())
        given.clear();
    const std::string after = ied.continueAfter;
    const auto givenBefore = [&](const Identifier_t& name) {
        return textOf(name) != after && given.gaveEarlier(textOf(name));
    };
    const bool repeats = (!after.empty() && last == after) || std::any_of(page.begin(), page.end(), givenBefore);
    if (goesOn && repeats)
        ied.ListingGoneRound = listing;
    ied.continueAfter = goesOn ? last : "";
    for (const Identifier_t& name : page) {
        given.note(textOf(name));
        names.AddString(prefix + std::string(textOf(name)));
    }
    // The names of a listing that has ended are looked up no more.
    if (goesOn && !repeats)
        given.takePage();
    else
        given.clear();
}

/// Only the procedure's list is checked: the keep-alive asks for the same. A list that goes on is not whole, and
/// tells nothing of what the device lacks.
int parseDomains(const GetNameListResponse& response, vuIedRT& ied)
{
    const auto names = itemsOf(response.listOfIdentifier);
    if (names.empty())
        return DoesNotFit;
    if (!ied.IsInBigConnect())
        return 0;
    std::vector<std::string> listed;
    for (const Identifier_t& name : names)
        listed.emplace_back(textOf(name));
    if (!moreFollows(response) && !ied.takeDeviceDomains(listed))
        return DoesNotFit;
    for (int i = 0; i < ied.Model.Count(); ++i) {
        const std::string& domain = ied.Model.Strings(i);
        if (std::none_of(names.begin(), names.end(),
                         [&](const Identifier_t& name) { return textOf(name) == domain; })) {
            ied.Prt2KivLog("ParseGetNameList(Base)",
                           "Конфигурация логических устройств не совпадает: в устройстве нет " + domain);
            break;
        }
    }
    return 0;
}

int parseVariables(std::string_view domain, const GetNameListResponse& response, vuIedRT& ied)
{
    ItemList* items = ied.Model.ObjectOf(domain);
    if (!items) {
        ied.Prt2KivLog("ParseGetNameList(Base):basicObjectClass_namedVariable",
                       "У логического устройства " + std::string(domain) + " нет списка");
        return DoesNotFit;
    }
    takePage(response, "", *items, "the named variables of " + std::string(domain), ied);
    return ied.continueAfter.empty() ? 0 : 1;
}

/// Whether the set belongs in the list of that scope, and the list lacks it so far.
bool isMissing(const vuIedRT& ied, const vuDataSetRT& set, NameScope scope, const std::string& prefix)
{
    const std::string name = set.NameOnDevice(ied);
    return set.Scope == scope && startsWith(name, prefix) && ied.GetIndFromAlreadyExistDS(name) < 0;
}

/// Gives up on reports for the predefined sets that a domain lacks, and gives their number.
int CompareNameDS(vuIedRT& ied, const std::string& domainPrefix)
{
    int missing = 0;
    for (vuDataSetRT* set : ied.PdfDSList) {
        if (!isMissing(ied, *set, NameScope::Domain, domainPrefix))
            continue;
        ied.Put2Log("Dataset " + set->Name + " отсутствует в устройстве");
        set->PredefinedRecord->unusedRep = true;
        RTContFromCfg(ied, *set);
        ++missing;
    }
    return missing;
}

int parseDataSets(const ObjectScope& asked, const GetNameListResponse& response, vuIedRT& ied)
{
    const auto scope = static_cast<NameScope>(asked.present);
    const std::string domain = scope == NameScope::Domain ? std::string(textOf(asked.choice.domainSpecific)) : "";
    const std::string prefix = domain.empty() ? "" : domain + "/";
    const std::string listing = scope == NameScope::Domain ? "the data sets of " + domain
                                : scope == NameScope::Vmd  ? "the vmd-specific data sets"
                                                           : "the association-specific data sets";
    takePage(response, prefix, ied.DataSetsOnDevice, listing, ied);

    // The rest of the list matters only while one of our sets has not turned up.
    const auto sets = ied.AllDataSets();
    if (std::none_of(sets.begin(), sets.end(),
                     [&](const vuDataSetRT* set) { return isMissing(ied, *set, scope, prefix); })) {
        ied.continueAfter.clear();
        ied.ListingNames.clear();
    }
    if (!ied.continueAfter.empty())
        return 1;
    if (const int missing = scope == NameScope::Domain ? CompareNameDS(ied, prefix) : 0)
        ied.Prt2KivLog("ParseGetNameList", "Отсутствуют DataSet count=" + Int2Str(missing) + ", см logIed");
    return 0;
}

} // namespace

int ParseGetNameList(const GetNameListRequest& request, const GetNameListResponse& response, vuIedRT& ied)
{
    if (request.objectClass.present != ObjectClass_PR_basicObjectClass)
        return DoesNotFit;
    const ObjectScope& scope = request.objectScope;
    switch (request.objectClass.choice.basicObjectClass) {
    case BasicObjectClass_domain:
        return scope.present == ObjectScope_PR_vmdSpecific ? parseDomains(response, ied) : DoesNotFit;
    case BasicObjectClass_namedVariable:
        return scope.present == ObjectScope_PR_domainSpecific
                   ? parseVariables(textOf(scope.choice.domainSpecific), response, ied)
                   : 0;
    case BasicObjectClass_namedVariableList:
        return parseDataSets(scope, response, ied);
    default:
        return DoesNotFit;
    }
}
