// The members of a data set in the order of the device's set, which is the order of its reports.

#include "ied/UIedClass.h"

#include <unordered_map>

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

} // namespace

StringList vuDataSetRT::FollowDeviceOrder(const vuIedRT& ied, const std::vector<std::string>& onDevice)
{
    // A name may stand more than once; each of the device's takes the next configured one.
    std::unordered_map<std::string, std::vector<int>> unmatched;
    for (int i = GetdsContCount() - 1; i >= 0; --i)
        unmatched[ied.DeviceName(GetFObName(i))].push_back(i);
    std::vector<int> configured(onDevice.size(), NotConfigured);
    std::vector<bool> taken(GetdsContCount());
    bool inOrder = static_cast<int>(onDevice.size()) == GetdsContCount();
    bool anyMatch = false;
    for (size_t j = 0; j < onDevice.size(); ++j) {
        const auto same = unmatched.find(onDevice[j]);
        if (same == unmatched.end() || same->second.empty())
            continue;
        configured[j] = same->second.back();
        same->second.pop_back();
        taken[configured[j]] = true;
        inOrder &= configured[j] == static_cast<int>(j);
        anyMatch = true;
    }
    if (inOrder || !anyMatch)
        return {};

    std::vector<TwoInt> positions;
    std::vector<int> flags;
    for (const int i : configured) {
        const bool bound = i != NotConfigured && static_cast<size_t>(i) < Positions.size();
        positions.push_back(bound ? Positions[i] : NoPosition);
        flags.push_back(i != NotConfigured ? flagOf(Member(i)) : PassedOver);
    }
    Positions = std::move(positions);
    MemberFlags = std::move(flags);

    StringList lacking;
    for (int i = 0; i < GetdsContCount(); ++i) {
        if (!taken[i])
            lacking.AddString(GetFObName(i));
    }
    return lacking;
}
