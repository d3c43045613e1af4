#pragma once

// What the operator hears of the events that the reports of a block lose, in the host's log at its error level.

#include "ied/UIedClass.h"

/// A buffered report said that the device's buffer overflowed. At most once a second for each block.
void tellOfOverflow(vuIedRT& ied, vuRepCtrlRT& block);
/// Reports of an RptID that these blocks keep, all of them, are dropped. At most once a second for each RptID.
void tellOfSharedId(vuIedRT& ied, std::string_view id, const std::vector<vuRepCtrlRT*>& keeping);
/// A block that an earlier connection enabled is purged, so the events of the outage are gone; `why` says what there
/// was to resume from.
void tellOfPurge(vuIedRT& ied, const vuRepCtrlRT& block, const char* why);
