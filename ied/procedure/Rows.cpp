#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"

// clang-format off
const StageStepActions StageStepActionList = {{
    //   name                                         enabled stages steps substeps
    { 0, "StandardGNL",                               true,  1, 0,  0, GNLStand,            GNLStandRud},
    { 1, "fCheckAllNamPlt",                           false, 1, 2,  0, fCheckAllNamPlt,     fCheckAllNamPltRud},
    { 2, "GetNameList4AllOb",                         true,  0, 0,  0, GetNameListFullOb,   GetNameListFullObRud},
    { 3, "PerformGetVariableAccessAttributes4PdfDS",  true,  0, 0,  0, GetVarAccAtt4PdfDS,  StandRud},
    { 4, "PerformGetVariableAccessAttributes4UserDS", true,  0, 0,  0, GetVarAccAtt4UDS,    StandRud},
    { 5, "PerformGetVariableAccessAttributes4FreeOb", true,  0, 0,  0, GetVarAccAtt4FreeOb, StandRud},
    { 6, "PerformGetVariableAccessAttributes4Free",   true,  0, 0,  0, GetVarAccAtt4Free,   StandRud},
    { 7, "PerformGetVariableAccessAttributes4Cmd",    true,  0, 0,  0, GetVarAccAtt4Cmd,    StandRud},
    { 8, "BindAllSignals",                            true,  1, 0,  0, BindAllSignals,      StandRud},
    { 9, "CheckPdfDSInIed",                           true,  0, 0,  0, CheckPdfDSInIed,     DataSetNamesRud},
    {10, "CheckUDSInIed",                             false, 0, 0,  0, CheckUDSInIed,       DataSetNamesRud},
    {11, "QueryContextPdfDS",                         true,  0, 0,  0, QueryContextPdfDS,   StandRud},
    {12, "CompareContPdfDS",                          false, 1, 0,  0, CompareContPdfDS,    StandRud},
    {13, "PrepareCaptReport",                         true,  1, 0,  0, PrepareCaptReport,   StandRud},
    {14, "TryCaptOldRep",                             false, 1, 0, 15, TryCaptRep,          StandRud, RptCapture::RptCapOld},
    {15, "TryCaptRep",                                true,  1, 0, 15, TryCaptRep,          StandRud, RptCapture::RptCapPdf},
    {16, "TryCaptPdfFree",                            false, 1, 0, 15, TryCaptRep,          StandRud, RptCapture::RptCapPdfFree},
    {17, "DefineDynDS",                               true,  1, 0,  0, DefineDynDS,         DefineDynDSRud},
    {18, "CheckUDSInIed_2",                           true,  0, 0,  0, CheckUDSInIed,       DataSetNamesRud},
    {19, "QueryContDynDS",                            true,  1, 0,  0, QueryContDynDS,      StandRud},
    {20, "CompareContUserDS",                         true,  1, 0,  0, CompareContUserDS,   StandRud},
    {21, "TryCaptUserBuf",                            true,  1, 0, 15, TryCaptRep,          StandRud, RptCapture::RptCapUserBuf},
    {22, "TryCaptUserUnBuf",                          true,  1, 0, 15, TryCaptRep,          StandRud, RptCapture::RptCapUserUnBuf},
    {23, "EndBigConnect1",                            true,  1, 0,  0, EndBigConnect1,      StandRud},
    {24, "FreeRep",                                   true,  0, 0,  0, FreeRep,             StandRud},
    {25, "FreeUserDS",                                true,  0, 0,  0, FreeUserDS,          StandRud},
    {26, "EndBigConnect2",                            true,  1, 0,  0, EndBigConnect2,      StandRud},
}};
// clang-format on
