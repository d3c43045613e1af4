/*
 * Words the operator's messages about lost events and passes them to the device's log calls.
 * Overflows and shared ids, which report after report can bring up again, go through
 * logRepeatableError, while a purge goes through logErrorToBoth.
 */
#include "mms/ReportLosses.h"

namespace {

constexpr const char* Title = "Reports";

} // namespace

void tellOfOverflow(vuIedRT& ied, vuRepCtrlRT& block)
{
    ied.logRepeatableError(Title, "The buffer of " + block.GetFullRTName() +
                                      " in the device has overflowed: events of that block are lost");
}

void tellOfSharedId(vuIedRT& ied, std::string_view id, const std::vector<vuRepCtrlRT*>& keeping)
{
    if (keeping.empty())
        return;
    std::string names;
    // The separator goes before a name only once names holds something, so blocks A and B give "A,
    // B".
    for (const vuRepCtrlRT* block : keeping)
        names += (names.empty() ? "" : ", ") + block->GetFullRTName();
    ied.logRepeatableError(Title, "The device keeps one RptID \"" + std::string(id) + "\" for " + names +
                                      ": their reports cannot be told apart, and none of them gets values");
}

void tellOfPurge(vuIedRT& ied, const vuRepCtrlRT& block, const char* why)
{
    ied.logErrorToBoth(Title, block.GetFullRTName() + " is purged at this reconnection, as " + why +
                                  ": the events of the outage are lost");
}
