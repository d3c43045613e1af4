#pragma once

// The answers from which the device's names, types and data sets are learned. Each parser gives a negative number
// when the answer does not fit the request or the configuration.

#include "ied/UIedClass.h"

/// 1 when the list goes on after vuIedRT::continueAfter, else 0.
int ParseGetNameList(const GetNameListRequest& request, const GetNameListResponse& response, vuIedRT& ied);
int ParseGetVariableAccessAttributes(const VariableAttributesRequest& request,
                                     const VariableAttributesResponse& response, vuIedRT& ied);
int ParseGetNamedVariableListAttributes(const ObjectName& listName, const VariableListAttributesResponse& response,
                                        vuIedRT& ied);
/// Takes the member list from the configuration, for a set whose members the device does not tell.
void RTContFromCfg(const vuIedRT& ied, vuDataSetRT& set);
