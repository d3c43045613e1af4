#pragma once

// The requests of a command, built from its control value list.

#include "ied/UIedClass.h"

/// The write of a control structure ("Oper", "SBOw"); null when the device's object has none that can be written.
MmsPduPtr controlWrite(const CmdDesc& command, const std::string& structure);
/// Whether the request fits the PDU size that the device granted; if not, a line of the host's error log says so, and
/// the command sends nothing.
bool controlRequestFits(const CmdDesc& command, const ElemReq4Cfg& request);
/// Makes the command busy in that status and queues the request; when there is no room, false, with the log line,
/// and the command is idle again. So it is, too, when the request does not fit.
bool queueControlRequest(CmdDesc& command, CommandStatus status, MmsPduPtr pdu, const char* refusalLine);
/// Acknowledges the running command to the host.
void acknowledge(const CmdDesc& command, bool positive);
