// The refusals that cost only what was asked: the procedure goes on without it, on the same connection.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"

namespace {

bool isAt(const vuIedRT& ied, std::string_view row)
{
    return ied.Procedure.Stady == ied.Procedure.GetStageNumByName(row);
}

/// A definition larger than the device grants is not sent again, and its set is polled.
bool passOverLargeDefinition(vuIedRT& ied)
{
    if (!isAt(ied, "DefineDynDS") || !ied.giveUpLargeDefinition("The device refused", true))
        return false;
    StandRud(ied);
    return true;
}

} // namespace

bool passOverRefusal(vuIedRT& ied)
{
    if (!ied.IsInBigConnect())
        return false;
    return passOverLargeDefinition(ied);
}
