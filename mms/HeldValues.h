#pragma once

// Values that wait for the quality or time that a later segment of their report, or a later answer of their poll,
// may bring. None waits past the next PDU that is neither, since that PDU could fill the same buffers.

#include "ied/UIedClass.h"

/// Delivers the values that wait, but those of the report or poll that the PDU at hand goes on with.
void deliverHeldValues(vuIedRT& ied, const vuRepCtrlRT* continuedReport = nullptr,
                       const vuDataSetRT* continuedPoll = nullptr);
