#pragma once

// The answer to the connection procedure's read of the configuration revisions of the logical devices.

#include "ied/UIedClass.h"

/// Whether the answer to this request is that read.
bool isConfigRevisionRead(const vuIedRT& ied, const ElemReq4Cfg& request);
/// Takes each logical device's revision, as text, or nothing where the device gave none: a failure or another type.
/// Gives -1 for an answer with fewer results than the read asked for, which does not fit it.
int ParseConfigRevisions(const ReadResponse& response, vuIedRT& ied);
