#pragma once

// Further questions about the data sets, and a cursor over the polled ones.

#include "ied/UIedClass.h"

/// The number of unbuffered sets.
int IsExistUnBufDS(const vuIedRT& ied);
inline int IsExistBufDS(const vuIedRT& /*ied*/)
{
    return 0;
}

/// A name for a new user set: base_1, or the number after that of the device's first such set.
std::string GetDSName(const vuIedRT& ied, const std::string& base);
/// Whether user sets can be defined and reported: `setting` is "Dyn", there are such sets, and the device grants it.
bool CheckDynServices(const vuIedRT& ied, const myBaseEnum* setting, bool wanted);

bool IsExistOnlyRead(const vuIedRT& ied);
vuDataSetRT* GetObOnlyReadList(const vuIedRT& ied, int i);
void ClearOnlyReadList(vuIedRT& ied);
/// The polled set at the cursor, if any.
vuDataSetRT* GetTekReadOnlyDS(const vuIedRT& ied);
void SetNextReadOnlyDS(vuIedRT& ied);
