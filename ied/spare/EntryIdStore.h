#pragma once

// EntryIDs that are handed in from outside, for the buffered blocks to resume from.

#include "ied/UIedClass.h"

/// Gives the index of the entry; -1 unless the value has 8 octets.
int SetInfo2ListEId(vuIedRT& ied, const std::string& blockName, std::string_view value);
/// Gives each block its stored EntryID and counts it in `applied`. Returns the number of entries without a block;
/// -1 when the store is empty, -2 when there are no buffered blocks.
int InspectBRep(vuIedRT& ied, int& applied);
/// The same as a step of the connection procedure.
void fInspectBRepN(vuIedRT& ied);
