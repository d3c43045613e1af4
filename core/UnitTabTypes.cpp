#include "core/UnitTabTypes.h"

const ClassNameRow TabClassNames[] = {
    {0, "tVUBaseObject", 0},
    {1, "tEnumVal", 0},
    {2, "tEnumType", 0},
    {3, "tDataTypeTemplates", 0},
    {4, "tBaseElement", 0},
    {5, "tAGagDesc", 0},
    {6, "tUnNaming", 4},
    {7, "tNaming", 4},
    {8, "tIDNaming", 4},
    {9, "tHitem", 4},
    {10, "tText", 0},
    {11, "tHeader", 0},
    {12, "tVal", 0},
    {13, "tValueWithUnit", 0},
    {14, "tVoltage", 13},
    {15, "tBitRateInMbPerSec", 13},
    {16, "tDurationInSec", 13},
    {17, "tDurationInMilliSec", 13},
    {18, "tAGagDATrgOp", 0},
    {19, "tAbstractDataAttribute", 6},
    {20, "tBDA", 19},
    {21, "tDA", 19},
    {22, "tDAType", 8},
    {23, "tSDO", 7},
    {24, "tDOType", 8},
    {25, "tDO", 6},
    {26, "tLNodeType", 8},
    {27, "tFCDA", 0},
    {28, "tDataSet", 63},
    {29, "tDAI", 6},
    {30, "tSDI", 6},
    {31, "tDOI", 6},
    {32, "tAnyLN", 6},
    {33, "tLN0", 32},
    {34, "tLN", 32},
    {35, "tLDevice", 6},
    {36, "twylFC", 0},
    {37, "tControl", 7},
    {38, "tTrgOps", 0},
    {39, "tControlWithTriggerOpt", 37},
    {40, "tAGagLDRef", 0},
    {41, "tAGagLNRef", 0},
    {42, "tClientLN", 0},
    {43, "tRptEnabled", 6},
    {44, "tAGagOptFields", 0},
    {45, "tOptFieldsInRepControlWyl", 0},
    {46, "tReportControl", 39},
    {47, "tReportWyl", 0},
    {48, "tBRCBinstWyl", 47},
    {49, "tURCBinstWyl", 47},
    {50, "tRepDA", 0},
    {51, "tAGagAuthentication", 0},
    {52, "tAuthentication", 0},
    {53, "tAssociation", 0},
    {54, "tServer", 6},
    {55, "tAccessPoint", 7},
    {56, "tIED", 7},
    {57, "tP", 0},
    {58, "tAddress", 0},
    {59, "tConnectedAP", 6},
    {60, "tSubNetwork", 7},
    {61, "tCommunication", 6},
    {62, "tDataSetDyn", 63},
    {63, "tDataSetWyl", 7},
    {64, "tDataSetRT", 63},
    {65, "tGSE", 6},
    {66, "tControlWithIEDName", 37},
    {67, "tGSEControl", 66},
    {68, "tExtRef", 0},
    {69, "tInputs", 6},
    {70, "tgseDstAddress", 7},
    {71, "tServiceSettings", 0},
    {72, "tServiceBaseWyl", 0},
    {73, "tServiceYesNo", 72},
    {74, "tServiceWithMax", 72},
    {75, "tServiceWithMaxAndMaxAttributes", 74},
    {76, "tServiceWithMaxAndModify", 74},
    {77, " tReportSettings", 71},
    {78, "tLogSettings", 71},
    {79, "tGSESettings", 71},
    {80, "tConfLNs", 72},
    {81, "tSettingGroups", 72},
    {82, "tServices", 72},
    {83, "tDBGCols", 72},
    {84, "tDBGCol", 72},
    {85, "tLogControl", 39},
    {87, "tLogWyl", 0},
};

namespace {

bool isRow(int index)
{
    return index >= 0 && index < MyClassNameCount;
}

} // namespace

const char* ClassNameRow::parentName() const
{
    return TabClassNames[parent].name;
}

bool InheritFrom(int index, std::string_view className)
{
    if (!isRow(index))
        return false;
    const ClassNameRow& row = TabClassNames[index];
    return className == row.parentName() || (row.parent != 0 && InheritFrom(row.parent, className));
}

std::string DebugGetHierachial(int index, std::string_view name)
{
    if (!isRow(index) || name != TabClassNames[index].name)
        return "Error in ClassTable OR in Class Param";
    const ClassNameRow& row = TabClassNames[index];
    return index == 0 ? row.name : std::string(name) + ';' + DebugGetHierachial(row.parent, row.parentName());
}
