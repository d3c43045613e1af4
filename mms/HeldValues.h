#pragma once

// Values that wait for the quality or time that a later segment of their report, or a later answer of their poll,
// may bring. They wait whatever other PDUs come between, and go out with the last segment or answer or, with what
// they have, before a PDU that stores into their variables, when the next segment or answer is late, or at the next
// report of their block. At a lost connection a report's go out and a poll's are dropped.

#include "ied/UIedClass.h"

/// Holds delivered variables of a report or poll until its next segment or answer. Without variables, it gives what
/// the holder holds as long again.
void holdValues(vuIedRT& ied, HeldValueList::Holder holder, const std::vector<TwoInt>& positions);

/// Delivers what the holder holds.
void deliverHeldValues(vuIedRT& ied, HeldValueList::Holder holder);
/// Delivers all that is held, before a PDU that may store into any variable.
void deliverAllHeldValues(vuIedRT& ied);
/// Before a PDU stores into the variables at the positions: delivers the held values that it would overwrite.
void releaseHeldValuesOver(vuIedRT& ied, const std::vector<TwoInt>& positions);
/// Delivers the values whose holder's next segment or answer is late by the line's steady time `now`.
void releaseOverdueValues(vuIedRT& ied, double now);
