#pragma once

// The actions and response handlers ("Rud") of the procedure's rows. GNL is GetNameList, PdfDS a predefined data set,
// UDS and DynDS a user data set.

class vuIedRT;

// ModelSteps.cpp
void GNLStand(vuIedRT& ied);
void GNLStandRud(vuIedRT& ied);
void GetNameListFullOb(vuIedRT& ied);
void GetNameListFullObRud(vuIedRT& ied);
void BindAllSignals(vuIedRT& ied);

// TypeSteps.cpp
void GetVarAccAtt4PdfDS(vuIedRT& ied);
void GetVarAccAtt4UDS(vuIedRT& ied);
void GetVarAccAtt4FreeOb(vuIedRT& ied);
void GetVarAccAtt4Free(vuIedRT& ied);
void GetVarAccAtt4Cmd(vuIedRT& ied);
/// If the device has refused the read of a command's configuration, moves on without it, and gives true.
bool passOverRefusedConfiguration(vuIedRT& ied);

// RefusalsPassedOver.cpp
/// If the device has refused a request whose refusal costs only what it asked for, moves on without it, and gives
/// true.
bool passOverRefusal(vuIedRT& ied);

// DataSetSteps.cpp
void CheckPdfDSInIed(vuIedRT& ied);
void CheckUDSInIed(vuIedRT& ied);
void DataSetNamesRud(vuIedRT& ied);
void QueryContextPdfDS(vuIedRT& ied);
void DefineDynDS(vuIedRT& ied);
void DefineDynDSRud(vuIedRT& ied);
void QueryContDynDS(vuIedRT& ied);
void CompareContUserDS(vuIedRT& ied);

// CaptureSizing.cpp and ReportCapture.cpp
void PrepareCaptReport(vuIedRT& ied);
void TryCaptRep(vuIedRT& ied);

// ConfigRevisionSteps.cpp
void fCheckAllNamPlt(vuIedRT& ied);
void fCheckAllNamPltRud(vuIedRT& ied);
/// If the device has refused the read of the configuration revisions, moves on without them, and gives true.
bool passOverUnreadRevisions(vuIedRT& ied);

// The rows that are switched off: MemberComparison.cpp and ReleaseSteps.cpp
void CompareContPdfDS(vuIedRT& ied);
void EndBigConnect1(vuIedRT& ied);
void FreeRep(vuIedRT& ied);
void FreeUserDS(vuIedRT& ied);
void EndBigConnect2(vuIedRT& ied);
