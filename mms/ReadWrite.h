#pragma once

// The answers to reads and writes. Each parser gives -1 when a name is not in the object model or a result is
// missing, and -2 when the model cannot take a value.

#include "ied/UIedClass.h"

/// Gives the number of variables that brought no value. While the IED runs, the others are delivered.
int ParseRead(const ElemReq4Cfg& request, const ReadResponse& response, vuIedRT& ied);
/// A read of a poll that is refused as a whole counts as failed for each of its variables.
void takeRefusedPoll(const ElemReq4Cfg& request, vuIedRT& ied);
int ParseWrite(const ElemReq4Cfg& request, const WriteResponse& response, vuIedRT& ied);
