#pragma once

// Values that wait for the quality or time that a later segment of their report, or a later answer of their poll,
// may bring. None waits past the next PDU that is neither, since that PDU could fill the same buffers.

#include "ied/UIedClass.h"

/// Whether a report or poll other than the two given holds values. Only the line thread adds or takes them, so it may
/// ask without the lock.
bool holdsValues(const vuIedRT& ied, const vuRepCtrlRT* continuedReport = nullptr,
                 const vuDataSetRT* continuedPoll = nullptr);
/// Delivers the values that wait, but those of the report or poll that the PDU at hand goes on with.
void deliverHeldValues(vuIedRT& ied, const vuRepCtrlRT* continuedReport = nullptr,
                       const vuDataSetRT* continuedPoll = nullptr);
