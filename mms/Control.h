#pragma once

// A command from the host's write to its acknowledgement. The worker thread admits it and queues its first request;
// the device's answers move it on in the line thread, which holds the IED's status lock meanwhile.

#include "ied/UIedClass.h"

/// One write of the host, as the line took it.
struct HostWrite {
    ItemTag61850& tag;
    std::string_view tag_id;
    std::optional<int64_t> value; ///< Nothing when it is no whole number.
    uint32_t connection;          ///< vuIedRT::Connection at that moment.
    double time;                  ///< The line's steady time at that moment.
    bool toCommandTag;            ///< The tag is one that only commands, and names no variable of its own.
    const kivMyTag& record;       ///< The write, which a refusal gives back.
};

/// The command that a write to the tag starts, if any. Needs no lock.
CmdDesc* commandOfTag(const vuIedRT& ied, std::string_view tag_id);
/// Starts the command of a write, turns the write away or acknowledges it negatively. The caller holds no lock.
void CheckTag(vuIedRT& ied, const HostWrite& write);
/// After a write to the tag whose admission failed part way: true where the tag's command object has nothing on its
/// way, so that the write is to be refused; one that was admitted and sent nothing is ended, free for the next write.
bool abandonUnsentCommand(vuIedRT& ied, std::string_view tag_id);
/// Says why a write to a command tag whose tag_id leads to no command is refused, to the host at its error level.
void logNoControlObject(vuIedRT& ied, std::string_view tag_id);

enum class WriteResult { Accepted = 1, Refused = 2, LastApplError = 3, Termination = 4 };

/// Applies what the device has said about a variable to the command whose object it lies in, unless the control
/// number of a report shows that it is about an earlier command. A report without a number that can be read there is
/// taken where its echo of the Oper carries the running command's own ctlNum or T anywhere, and otherwise only while
/// no earlier command of the object has been abandoned on this connection.
void IfExCmd(const std::string& reference, WriteResult result, vuIedRT& ied, std::optional<uint8_t> ctlNum = {},
             const Data* echo = nullptr);
/// 0; -1 when a component is of another kind, -2 when one is missing or the control object has no "/".
int ParseLastApplError(const AccessResult& result, vuIedRT& ied);
void takeSelectRead(CmdDesc& command, bool selected);
/// Runs one step of the command's control model; with `conclude` the command ends where it would have waited.
void CallFunCmd(CmdDesc& command, bool conclude);

/// Whether this is the latest request of a command that is still running.
bool isAwaitedByCommand(const ElemReq4Cfg& request);
/// Whether the request is one of a command that has ended or whose time is over; it must not be sent any more.
bool isOverdue(const ElemReq4Cfg& request);
/// Ends the command, if any, that waits for a request which will not be sent, and tells the host.
void failUnsent(const ElemReq4Cfg& request);
