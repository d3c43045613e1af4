#pragma once

#include "ied/UIedClass.h"

/// What precedes the values of a report. The report is known to hold all the entries that it calls for.
struct ReportHeader {
    vuRepCtrlRT* block = nullptr; ///< Captured, and linked to a data set.
    std::string_view RptID;
    std::optional<EntryId> EntryID;
    bool BufOvfl = false; ///< The device's buffer for the block overflowed before this report.
    std::optional<uint64_t> SeqNum;
    uint64_t SubSeqNum = 0; ///< Of a report in several segments.
    bool MoreSegmentsFollow = false;
    wylBitSet included; ///< Bit i: member i of the data set has a value in the report.
    size_t firstValue = 0;
};

/// The title of the report parser's lines in the host's log.
constexpr const char* ReportLogTitle = "ParseUnconfirmedEd2";

/// The captured block, linked to a data set, whose report this is; null, after saying so, where the report names no
/// block of the line, or one that two blocks keep. Changes nothing.
vuRepCtrlRT* reportingBlock(const AccessResultList& entries, vuIedRT& ied);
/// What stands before the values of a report of the block; nothing, after saying why, where it cannot be read.
/// Changes nothing.
std::optional<ReportHeader> parseReportHeader(const AccessResultList& entries, vuRepCtrlRT& block, vuIedRT& ied);
