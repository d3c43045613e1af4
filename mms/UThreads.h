#pragma once

// The end of a connection, in the order in which the line goes through it.

class vuIedRT;

/// From here on no command of this connection starts or is sent. Those that had not left yet fail.
void dropQueuedRequests(vuIedRT& ied);
/// Tears the IED down, so that the next connection starts clean. What a completed procedure has learned stays: the
/// object model, and the report control blocks with their last EntryID.
void OnFatalErr(vuIedRT& ied);
