#pragma once

// Reads for a scan thread, which is never started: the line polls from its own timer.

class vuDataSetRT;
class vuIedRT;

// Each queues its reads in chunks, and stops when the queue is full. `tick` counts seconds.
/// The free objects.
void QueryEmpty(vuIedRT& ied, int tick);
/// The predefined sets that have no report and are due.
void QueryEmptyPdf(vuIedRT& ied, int tick);
/// The user sets likewise.
void QueryEmptyUds(vuIedRT& ied, int tick);

/// Sends the reads of one set at once; 0, or NoRoomForRequest when the connection is dropped over it.
int SendRead4OnlyReadDS(vuIedRT& ied, const vuDataSetRT& set);
/// Does so for every polled set, while the IED is active and runs.
void ScanIedOnlyRead(vuIedRT& ied);
