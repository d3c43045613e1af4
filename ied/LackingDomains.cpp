// A logical device of the description that the device does not have costs only its own tags. One that has none of
// them is not the device that the description describes.

#include "ied/UIedClass.h"

#include <algorithm>

namespace {

// The names A and B give "A, B", and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

// Returns only the domains that were not lacking at the previous listing, so a reconnection does
// not report them again. If B was lacking and now B and C are, the result is C alone.
std::vector<std::string> ObjectModel::MarkLackingDomains(const std::vector<std::string>& listed)
{
    std::vector<std::string> newly;
    std::set<std::string, std::less<>> lacking;
    for (int i = 0; i < Count(); ++i) {
        const std::string& domain = Strings(i);
        if (std::find(listed.begin(), listed.end(), domain) != listed.end())
            continue;
        lacking.insert(domain);
        if (!LacksDomain(domain))
            newly.push_back(domain);
    }
    // The set is replaced only after the loop, which still asks LacksDomain about the previous
    // listing. A domain that has come back drops out here, and counts as new if it is missing
    // again later.
    lacking_ = std::move(lacking);
    return newly;
}

bool vuIedRT::takeDeviceDomains(const std::vector<std::string>& listed)
{
    // The marks have to be renewed before LacksEveryDomain is asked, or it would judge by the
    // previous listing.
    const std::vector<std::string> newly = Model.MarkLackingDomains(listed);
    if (Model.LacksEveryDomain()) {
        std::vector<std::string> asked;
        for (int i = 0; i < Model.Count(); ++i)
            asked.push_back(Model.Strings(i));
        logErrorToBoth("ParseGetNameList", "The device has none of the logical devices that the description names: " +
                                               joined(asked) + ". It lists " + joined(listed) +
                                               "; IedName, LDname and type_load together must give its names");
        // The caller learns by false that no domain of the model is on the device. This error is
        // logged at each such listing, not only at the first.
        return false;
    }
    for (const vuTabLD* device : Config.CfgLDList) {
        // The configuration may name the device differently from the model, so its name is
        // converted before it is compared.
        const std::string domain = DeviceName(device->LDname);
        // Devices that are present, or whose lack has been told before, are passed over.
        if (std::find(newly.begin(), newly.end(), domain) == newly.end())
            continue;
        // Where the two names differ, the message gives the configured one first and the device's
        // in brackets.
        const std::string named = domain == device->LDname ? domain : device->LDname + " (" + domain + ")";
        logErrorToBoth("ParseGetNameList",
                       "The device lacks the logical device " + named + ", so its tags get no values");
    }
    return true;
}
