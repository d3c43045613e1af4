#pragma once

// What is left to do for a request that counts as lost, once the line has taken it off the outstanding requests.

#include "ied/UIedClass.h"

/// The members of a poll's read are delivered with their last values, flagged; a file whose read went unanswered
/// is to be closed; a command that waited for the request is acknowledged negatively and abandoned. True when the walk
/// through the files is to go on, as after an answer.
bool takeLostRequest(const ElemReq4Cfg& request, vuIedRT& ied);
