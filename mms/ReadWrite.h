#pragma once

// The answers to reads and writes. Each parser gives -1 when a name is not domain-specific or a result is missing,
// but for a poll's read: that answer's variables fail, as if the read had been refused. A write gives -1 too when a
// name is not in the object model, and -2 when the model cannot take the written value.

#include "ied/UIedClass.h"

/// Gives the number of variables that brought no value that the model could take: a failure, a variable that is
/// not in the model or a value that does not fit it, each with a line in the IED log. While the IED runs, all that
/// are in the model are delivered, and those that failed as doubtful.
int ParseRead(const ElemReq4Cfg& request, const ReadResponse& response, vuIedRT& ied);
/// A read of a poll that is refused as a whole counts as failed for each of its variables, which are delivered as
/// doubtful. Gives their number.
int takeRefusedPoll(const ElemReq4Cfg& request, vuIedRT& ied);
int ParseWrite(const ElemReq4Cfg& request, const WriteResponse& response, vuIedRT& ied);
