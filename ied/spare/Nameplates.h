#pragma once

// The nameplates of the device, against those that the description expects. The line does not check them.

#include "ied/UIedClass.h"

ObjectRef nameplateOf(const vuIedRT& ied, const vuTabNamPlt& record);
/// What is wrong with the nameplate that was read; empty when nothing is. `missing` follows the name of an absent one.
std::string nameplateComplaint(const vuIedRT& ied, const vuTabNamPlt& record, const char* missing);
/// 0, or -1 after logging the first nameplate that is absent or of another configuration revision.
int CheckNamPltData(vuIedRT& ied);
