#pragma once

#include "config/ServiceRecords.h"

class vuTabIed;

/// A summary of what a device offers for data sets and reports that a client sets up.
struct ConfDSinfo {
    int URCBfreeCount = 0;
    int BRCBCount = 0;
    bool HasDynDataSet = false;
    uint16_t max = 0;
    uint16_t maxAttributes = 0;
    bool HasReportSettings = false;
    ComulRepSettings RepSettings;
};

/// Fills the summary and returns its text, with a remark for each capability that is missing.
std::string GetDataSetServiceInfoNew(vuTabIed& ied, ConfDSinfo& info);
/// Replaces `text` with that of the summary.
void GetConfDSinfoAsCHAR(const ConfDSinfo& info, std::string& text);
/// The name of a ServiceSetting code, between blanks.
const char* GetSettingStr(int code);
/// Sets all seven settings to "Fix".
void SetDefComul(ComulRepSettings& settings);
