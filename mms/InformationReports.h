#pragma once

#include "ied/UIedClass.h"

/// Takes what a device sends unasked: a report, a LastApplError or a command termination.
void ParseInformationRep(const InformationReport& report, vuIedRT& ied);

/// Stores the values of a report ("RPT") and delivers them. Gives the number of members that could not be stored;
/// -1 when it is not a report of a data set.
int ParseUnconfirmedEd2(const InformationReport& report, vuIedRT& ied);
