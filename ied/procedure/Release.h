#pragma once

// The requests that give the device back what the capture took.

#include "ied/UIedClass.h"

/// The writes that release a captured block, by step; a step with nothing to do is null.
std::vector<MmsPduPtr> releaseRequests(const vuRepCtrlRT& block);
/// Deletes a user data set that is reported and belongs to this association; null for any other.
MmsPduPtr releaseRequest(const vuIedRT& ied, const vuDataSetRT& set);
