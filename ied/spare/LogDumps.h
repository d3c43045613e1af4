#pragma once

// Lists of the IED, written to its log.

class StringList;
class vuIedRT;

/// The buffered blocks, each with the next of its chain.
void PRTBR_Rep(vuIedRT& ied);
/// The unbuffered blocks.
void PRTRP_Rep(vuIedRT& ied);
void PRTList2Log(vuIedRT& ied, const StringList& list, const char* title);
/// The records of all data sets.
void GetFullInfoAds(vuIedRT& ied);
