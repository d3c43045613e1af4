#pragma once

// Further ways to make and find report control blocks. Each search gives -1 or null when it finds none.

#include "ied/UIedClass.h"

/// Creates instances 1 to Repmax of every record, without asking the device.
void FillRepLists1(vuIedRT& ied);
/// Appends all instances of the records, and gives their number.
int FillTrialRepCtlList(const std::vector<vuSelRepByIdIed*>& records, std::vector<vuRepCtrlRT*>& blocks);

/// The first block from `start` on that is not in use and whose name contains the part.
int GetIdFreeRep(const vuIedRT& ied, int start, bool buffered, bool withoutDatSet, std::string_view namePart);
/// The first block from `start` on that is not in use and is configured for the predefined set.
vuRepCtrlRT* GetRep4PdfDs(const vuIedRT& ied, bool buffered, const vuDataSetRT& set, int start);
/// Counts through the free buffered blocks, then the free unbuffered ones.
vuRepCtrlRT* GetFreeArbitraryRep(const vuIedRT& ied, int index);

// The first block after the given one with that value: two for the unbuffered blocks, one for the buffered.
vuRepCtrlRT* GetFirstRepResvVal(const vuIedRT& ied, const vuRepCtrlRT* after, bool value);
vuRepCtrlRT* GetFirstRepRptEnaVal(const vuIedRT& ied, const vuRepCtrlRT* after, bool value);
vuRepCtrlRT* GetFirstBRepRptEnaVal(const vuIedRT& ied, const vuRepCtrlRT* after, bool value);

struct ReportRecords {
    vuSelRepByIdIed* buffered = nullptr;
    vuSelRepByIdIed* unbuffered = nullptr;
};
/// The first record of either kind with that DataSetname and ReportPref.
ReportRecords GetCfgRep(const vuIedRT& ied, std::string_view dataSetName, std::string_view prefix);
/// The record that a predefined set names as its own.
vuSelRepByIdIed* GetNativeReport4DS(const vuIedRT& ied, const vuDataSetRT& set);
/// The buffer of the first attribute of the block at the position whose name contains the text.
MyBufValueC* FindMyBufByPointAndName(const vuIedRT& ied, TwoInt block, std::string_view attribute);
inline void CheckBufReport(vuRepBRCBRT& /*block*/, vuIedRT& /*ied*/) {}
