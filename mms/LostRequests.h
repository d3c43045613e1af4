#pragma once

// What is left to do for a request that counts as lost, once the line has taken it off the outstanding requests.

#include "ied/UIedClass.h"

/// The members of a poll's read are delivered with their last values, flagged; a command that waited for the request
/// is acknowledged negatively and abandoned.
void takeLostRequest(const ElemReq4Cfg& request, vuIedRT& ied);
