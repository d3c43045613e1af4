#include "config/NameTables.h"

#include <algorithm>
#include <mutex>

namespace {

struct StatusName {
    int code;
    const char* text;
};

constexpr StatusName TextIedStat[] = {
    {10, "IedNop"},  {11, "IedLoadCfg"},  {12, "IedReady"},    {13, "IedStarting"},
    {14, "IedRun"},  {15, "IedStopping"}, {16, "IedStopped"},  {17, "IedUpdatingCfg"},
    {18, "IedFail"}, {19, "IedBad"},      {20, "IedInitPass"},
};

} // namespace

const char* GetTextIedStatByNum(int code)
{
    for (const StatusName& status : TextIedStat) {
        if (status.code == code)
            return status.text;
    }
    return "Unknow Value";
}

std::array<ExPduDesc, FullPduDescCount> FullPduDesc{{
    {0, 0x1, "pduReadReq"},
    {1, 0x8001, "pduReadRes"},
    {2, 0x8002, "pduUnconfirm"},
    {3, 0x3, "pduWriteReq"},
    {4, 0x8003, "pduWriteRes"},
    {5, 0x4, "pduGetContextListReq"},
    {6, 0x8004, "pduGetContextListRes"},
    {7, 0x5, "pduRefuseReq"},
    {8, 0x8005, "pduRefuseRes"},
    {9, 0x6, "pduActivateUnconfirmedReq"},
    {10, 0x8006, "pduActivateUnconfirmedRes"},
    {11, 0x7, "pduDeActivateUnconfirmedReq"},
    {12, 0x8007, "pduDeActivateUnconfirmedRes"},
    {13, 0x8, "pduActivateUnconfirmed4IedReq"},
    {14, 0x8008, "pduActivateUnconfirmed4IedRes"},
    {15, 0x9, "pduDeActivateUnconfirmed4IedReq"},
    {16, 0x8009, "pduDeActivateUnconfirmed4IedRes"},
    {17, 0xa, "pduGetTypeVarReq"},
    {18, 0x800a, "pduGetTypeVarRes"},
    {19, 0xb, "pduGetPrjGuidReq"},
    {20, 0x800b, "pduGetPrjGuidResp"},
    {21, 0xf, "pduEmpty"},
    {22, 0x80, "SysRunReq"},
    {23, 0x4080, "SysRunResp"},
    {24, 0x81, "SysStopReq"},
    {25, 0x4081, "SysStopResp"},
    {26, 0x82, "SysGetStatusReq"},
    {27, 0x4082, "SysGetStatusResp"},
    {28, 0x4084, "SysUnsolicitedStatus"},
    {29, 0x408e, "SysCloseClient61850Advise"},
    {30, 0x85, "SysSetFileObjEnaReq"},
    {31, 0x4085, "SysSetFileObjEnaResp"},
    {32, 0x10, "exPduGetFileAttribReq"},
    {33, 0x8710, "exPduGetFileAttribReqAdvise"},
    {34, 0x8010, "exPduGetFileAttribResp"},
    {35, 0x8011, "exPduGetFileAttribRespMF"},
    {36, 0x12, "exPduGetFileReq"},
    {37, 0x8712, "exPduGetFileReqAdvise"},
    {38, 0x8012, "exPduGetFileResp"},
    {39, 0x8013, "exPduGetFileRespMF"},
    {40, 0x4086, "SysUnsolicitedCmdStatus"},
    {41, 0x8020, "pduUnsolicitedEntryID"},
    {42, 0x21, "pduReqSetPrefEntryID"},
    {43, 0x8021, "pduRespSetPrefEntryID"},
    {44, 0x23, "pduReqGetEntryID"},
    {45, 0x8023, "pduRespGetEntryID"},
    {46, 0x24, "pduReqGetConnStat"},
    {47, 0x8024, "pduRespGetConnStat"},
    {48, 0x25, "pduReqSetConnStat"},
    {49, 0x8025, "pduRespSetConnStat"},
    {50, 0x88, "pduSysRestartReq"},
    {51, 0x4088, "pduSysRestartResp"},
    {52, 0x8a, "pduSysSubSInfo"},
    {53, 0x408a, "pduSysSubSInfoResp"},
    {54, 0x8b, "pduRefuseSysSubSInfo"},
    {55, 0x408b, "pduRefuseSysSubSInfoResp"},
    {56, 0x408f, "pduSendUnsolLog"},
    {57, 0x8c, "pduSysStatMess"},
    {58, 0x408c, "pduSysStatMessResp"},
    {59, 0x8d, "pduRefuseSysStatMess"},
    {60, 0x408d, "pduRefuseSysStatMessResp"},
    {61, 0xe00, "pduArtifExept"},
    {62, 0x91, "pduSysStatDataReq"},
    {63, 0x4091, "pduSysStatDataResp"},
}};

void SortFullPduDesc()
{
    static std::once_flag sorted;
    std::call_once(sorted, [] {
        std::sort(FullPduDesc.begin(), FullPduDesc.end(),
                  [](const ExPduDesc& a, const ExPduDesc& b) { return CompExPduDesc(a, b) < 0; });
        for (size_t row = 0; row < FullPduDesc.size(); ++row)
            FullPduDesc[row].number = row;
    });
}

int CompExPduDesc(const ExPduDesc& a, const ExPduDesc& b)
{
    return (a.code > b.code) - (a.code < b.code);
}

int FindExPduDesc(const ExPduDesc* table, int lo, int hi, uint32_t code)
{
    if (lo > hi)
        return -1;
    const ExPduDesc* end = table + hi + 1;
    const ExPduDesc* found =
        std::partition_point(table + lo, end, [&](const ExPduDesc& row) { return row.code < code; });
    return found != end && found->code == code ? static_cast<int>(found - table) : -1;
}
