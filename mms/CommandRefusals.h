#pragma once

// What the operator reads of a command that is turned down, by the device or by the driver: a line at the host's
// error level, at most once a second for each text, since an operator may try again and again.

#include "ied/UIedClass.h"

/// "AddCause 10, Blocked-by-interlocking": the number that a LastApplError gives, and its name.
std::string addCauseText(long cause);
/// The device has turned down the command of the object; `why` names its cause.
void tellDeviceRefusal(vuIedRT& ied, const std::string& object, const std::string& why);
/// The device has turned down the latest request of the running command, as `why` says. Told only where no
/// LastApplError has come ahead of it, which tells more.
void tellRequestRefusal(const CmdDesc& command, const std::string& why);
/// The driver turns down a write to the object, and sends nothing.
void tellOwnRefusal(vuIedRT& ied, const std::string& object, const std::string& why);
