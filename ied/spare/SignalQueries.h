#pragma once

// Further ways to find and mark the host's signals.

#include "ied/UIedClass.h"

/// The index of a value in an ascending array, between two indices inclusive; -1 when it is not there.
int FindIdx(const std::vector<int>& values, int low, int high, int value);
/// The signal with that IdxDump, if any.
vuTabSignal* GetTabSigById(const vuIedRT& ied, int id);
/// The index of the signal of a variable, or of one inside it; -1 when there is none, -2 when the variable lies in
/// no data object.
int FindInCfgSignalsList(const vuIedRT& ied, const std::string& domain, const std::string& item);

void ResetAllIsInDS(vuIedRT& ied);
void Set_IsInDS(vuIedRT& ied, const vuDataSetRT& set);
/// Gives each element of the user data sets the IdxDump of its signal, or -1.
void FillIdxDump4UDS(vuIedRT& ied);
/// Gives the elements that a signal's sDataSetMask points at, as "(set,member)", the signal's IdxDump.
void FillIdxDumpDS(vuIedRT& ied);

/// Gives each member whose buffer has no signal that of the nearest earlier variable of its data object. Returns the
/// number left without one; -1 for a set without positions.
int SetRef2BigListIdx4DS(const vuDataSetRT& set, vuIedRT& ied);
void SetRef2ListIdx4AllDS(vuIedRT& ied);
