#pragma once

// The requests of a command, built from its control value list.

#include "ied/UIedClass.h"

/// The write of a control structure ("Oper", "SBOw"); null when the device's object has none that can be written.
MmsPduPtr controlWrite(const CmdDesc& command, const std::string& structure);
/// Makes the command busy in that status and queues the request; when there is no room, false, with the log line,
/// and the command is idle again.
bool queueControlRequest(CmdDesc& command, CommandStatus status, MmsPduPtr pdu, const char* refusalLine);
/// Acknowledges the running command to the host.
void acknowledge(const CmdDesc& command, bool positive);
