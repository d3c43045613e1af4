// The members of a data set in the order of the device's set, which is the order of its reports.

#include "ied/UIedClass.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int NotConfigured = -1;
/// Reports pass over a member of this flag.
constexpr int PassedOver = -1;

/// Whether a host signal was found among the member's elements.
int flagOf(const DataSetMember& member)
{
    for (const vuSigDAElem* element : member.Elements) {
        if (element->IdxDump >= 0)
            return 1;
    }
    return 0;
}

/// For each member of the device's set, the configured member of its name.
std::vector<int> configuredOf(const vuIedRT& ied, const vuDataSetRT& set, const std::vector<std::string>& onDevice)
{
    // A name may stand more than once; each of the device's takes the next configured one.
    std::unordered_map<std::string, std::vector<int>> unmatched;
    for (int i = set.GetdsContCount() - 1; i >= 0; --i)
        unmatched[ied.DeviceName(set.GetFObName(i))].push_back(i);
    std::vector<int> configured;
    for (const std::string& name : onDevice) {
        const auto same = unmatched.find(name);
        if (same == unmatched.end() || same->second.empty()) {
            configured.push_back(NotConfigured);
        } else {
            configured.push_back(same->second.back());
            same->second.pop_back();
        }
    }
    return configured;
}

/// The configured members whose name the device's set does not hold. A name that stands twice in the configuration,
/// as for two attributes of one object, is not lacking where the device lists it once.
StringList lackingOf(const vuIedRT& ied, const vuDataSetRT& set, const std::vector<std::string>& onDevice)
{
    const std::unordered_set<std::string> listed(onDevice.begin(), onDevice.end());
    StringList lacking;
    for (int i = 0; i < set.GetdsContCount(); ++i) {
        const std::string& name = set.GetFObName(i);
        if (!listed.count(ied.DeviceName(name)) && lacking.IndexOf(name) < 0)
            lacking.AddString(name);
    }
    return lacking;
}

} // namespace

StringList vuDataSetRT::FollowDeviceOrder(const vuIedRT& ied, const std::vector<std::string>& onDevice)
{
    std::vector<int> configured = configuredOf(ied, *this, onDevice);
    const bool anyMatch = std::any_of(configured.begin(), configured.end(), [](int i) { return i != NotConfigured; });
    std::vector<int> inOrder(GetdsContCount());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    const bool stands = configured == inOrder || !anyMatch;
    if (stands)
        configured = std::move(inOrder);

    std::vector<TwoInt> positions;
    std::vector<int> flags;
    for (const int i : configured) {
        const bool bound = i != NotConfigured && static_cast<size_t>(i) < Positions.size();
        positions.push_back(bound ? Positions[i] : NoPosition);
        flags.push_back(i != NotConfigured ? flagOf(Member(i)) : PassedOver);
    }
    // Flags are drawn anew even where the order stands, since an earlier connection may have found another order.
    MemberFlags = std::move(flags);
    if (stands)
        return {};
    Positions = std::move(positions);
    return lackingOf(ied, *this, onDevice);
}
