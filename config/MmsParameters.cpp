#include "config/MmsParameters.h"

constexpr AttributeRow vuTabBitSetDesc[] = {
    {"Count", &vuTabBitSet::Count},
};

vuTabBitSet::vuTabBitSet(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::BitSet, vuTabBitSetDesc) {}

constexpr AttributeRow vuTabMMSProtInfoDesc[] = {
    {"MMSVersNum", &vuTabMMSProtInfo::MMSVersNum},
    {"NegMMSPduSize", &vuTabMMSProtInfo::NegMMSPduSize},
    {"NegMaxOutstandReqCalling", &vuTabMMSProtInfo::NegMaxOutstandReqCalling},
    {"NegMaxOutstandReqCalled", &vuTabMMSProtInfo::NegMaxOutstandReqCalled},
    {"NegDataNestingLevel", &vuTabMMSProtInfo::NegDataNestingLevel},
};

vuTabMMSProtInfo::vuTabMMSProtInfo(vuRTxmlBD* parent)
    : vuRTxmlBD(parent, RecordClass::MMSProtInfo, vuTabMMSProtInfoDesc)
{
    NegParCBBs.Count = ParameterCbbBits;
    ServicesSuppCall.Count = ServicesSupportedBits;
    SetDefault();
}

void vuTabMMSProtInfo::SetDefault()
{
    MMSVersNum = 1;
    NegMMSPduSize = 10000;
    NegMaxOutstandReqCalling = 10;
    NegMaxOutstandReqCalled = 10;
    NegDataNestingLevel = 5;
    NegParCBBs.Text = "fb00";
    ServicesSuppCall.Text = "4a00000000000000000100";
    IPaddr = "127.0.0.1";
    IedsInNotActive = false;
    AvailPut2MainLog = true;
    AvailDetailMLogPak = true;
}
