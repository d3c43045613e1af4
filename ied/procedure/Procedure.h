#pragma once

// The connection procedure ("big connect"): a table of rows that learns and prepares the device, one request at a
// time. A row's action either queues a request, whose answer runs the row's Rud, or moves on by itself.

#include "ied/UIedClass.h"

extern const StageStepActions StageStepActionList;

/// Begins the procedure, once the device has accepted the Initiate.
void startProcedure(vuIedRT& ied);
/// Hands the parsed answer of the procedure's request to the current row.
void continueProcedure(vuIedRT& ied);
/// Ends the procedure and lets the line run.
void EndBigConnect(vuIedRT& ied);

enum class BreakReason { None = 0, CannotGoOn = 2, RequestRefused = 3, ListGoesRound = 4 };
/// Ends the procedure early. The line runs all the same, with what was bound and captured so far. The host's log
/// gives why, where the reason or the caller tells it.
void BreakBigConnect(vuIedRT& ied, BreakReason reason = BreakReason::CannotGoOn, std::string_view why = {});
/// The device has refused the procedure's request. Before the signals are bound, true: the connection is to end, so
/// that the next one runs with the whole model rather than without it. Later the procedure breaks off. Where the
/// refusal costs only what was asked, neither: the procedure goes on without it.
bool procedureRefused(vuIedRT& ied);
/// The answer to the procedure's request does not fit it. True: the connection is to end. Where the request costs only
/// what it asked for, the procedure goes on without it.
bool procedureAnswerUnfit(vuIedRT& ied);

// For the rows. All but the two queries are the last thing that an action does.

/// Runs the action of the row at the cursor, or of the next enabled one; ends the procedure when there is none.
void RunStage(vuIedRT& ied);
/// The standard response handler: on to the next substep, step, stage or row.
void StandRud(vuIedRT& ied);
/// On without a request.
void passOver(vuIedRT& ied);
/// On to the next row, whatever is left of this one.
void leaveRow(vuIedRT& ied);
/// On to the next stage, whatever is left of this one.
void leaveStage(vuIedRT& ied);
/// Logs why and breaks off.
void breakOff(vuIedRT& ied, std::string_view why);
/// Queues a request of the procedure; 0, or the queue's refusal.
int FunBaseBigConnectQuery(vuIedRT& ied, MmsPduPtr pdu);
/// The same, but a refusal breaks the procedure off.
int BaseQueryInBigCon(vuIedRT& ied, MmsPduPtr pdu);

/// The row of that name, which must be one of the table.
StageStepAction& rowNamed(vuIedRT& ied, std::string_view name);
/// Sizes the rows that read the object model.
void SetStageParam1(vuIedRT& ied);
/// Sizes the rows that deal with data sets.
void SetStageParam2(vuIedRT& ied);
/// Sizes the release rows.
void SetStageParam3(vuIedRT& ied);
