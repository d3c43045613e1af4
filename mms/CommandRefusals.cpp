#include "mms/CommandRefusals.h"

#include <iterator>

namespace {

constexpr const char* Title = "Command";

// The additional causes of a negative control response, by their numbers.
constexpr const char* AddCauseNames[] = {
    "Unknown",
    "Not-supported",
    "Blocked-by-switching-hierarchy",
    "Select-failed",
    "Invalid-position",
    "Position-reached",
    "Parameter-change-in-execution",
    "Step-limit",
    "Blocked-by-Mode",
    "Blocked-by-process",
    "Blocked-by-interlocking",
    "Blocked-by-synchrocheck",
    "Command-already-in-execution",
    "Blocked-by-health",
    "1-of-n-control",
    "Abortion-by-cancel",
    "Time-limit-over",
    "Abortion-by-trip",
    "Object-not-selected",
    "Object-already-selected",
    "No-access-authority",
    "Ended-with-overshoot",
    "Abortion-due-to-deviation",
    "Abortion-by-communication-loss",
    "Blocked-by-command",
    "None",
    "Inconsistent-parameters",
    "Locked-by-other-client",
};

} // namespace

std::string addCauseText(long cause)
{
    const bool named = cause >= 0 && cause < static_cast<long>(std::size(AddCauseNames));
    return "AddCause " + std::to_string(cause) + ", " + (named ? AddCauseNames[cause] : "which has no name");
}

void tellDeviceRefusal(vuIedRT& ied, const std::string& object, const std::string& why)
{
    ied.logRepeatableError(Title, "The device refused the command of " + object + ": " + why);
}

void tellRequestRefusal(const CmdDesc& command, const std::string& why)
{
    const QOptex::Guard guard(command.Ied.CommandLock);
    if (command.Status == CommandStatus::SelectSent || command.Status == CommandStatus::OperSent)
        tellDeviceRefusal(command.Ied, command.DOI.text(), why);
}

void tellOwnRefusal(vuIedRT& ied, const std::string& object, const std::string& why)
{
    ied.logRepeatableError(Title, "Cmd for " + object + " refused: " + why);
}
