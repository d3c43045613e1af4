/*
 * Drives the cursor in ied.Procedure over the table of rows and closes the procedure down. An
 * action queues a request through BaseQueryInBigCon, and continueProcedure later hands the answer
 * to the row's Rud; an action that needs no answer moves the cursor and calls RunStage. When the
 * rows run out or the procedure breaks off, control reaches EndBigConnect, which sets the status
 * and tells the line. A refusal while the model is being read skips that and leaves the caller to
 * end the connection.
 */
#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"

#include "core/FormatText.h"

#include <QScopedValueRollback>

#include <cstdio>

namespace {

void runCurrentRow(vuIedRT& ied)
{
    StageSequence& rows = ied.Procedure;
    while (const StageStepAction* row = rows.GetStage(rows.Stady)) {
        if (row->Enabled)
            return row->Action(ied);
        // A disabled row is skipped without calling its action; a negative result means that no
        // row follows.
        if (rows.ToStadyNum(rows.Stady + 1) < 0)
            break;
    }
    EndBigConnect(ied);
}

/// A block is listed before its enabling is answered. If that answer never came, the block may be another client's.
void forgetUnconfirmedCaptures(vuIedRT& ied)
{
    // Runs downwards, so that a deletion does not shift the entries still to be looked at.
    for (int i = ied.ActRepList.Count() - 1; i >= 0; --i) {
        if (!ied.ActRepList.Objects(i)->RptEna)
            ied.ActRepList.Delete(i);
    }
}

/// What the next connection does for the model, once a refusal has ended this one.
const char* nextModel(const vuIedRT& ied)
{
    if (ied.PrevRead)
        return "takes the device's model from shortIED";
    // SetStageParam1 decides by the same test, so the two must change together or the log
    // announces the wrong thing.
    const bool readsModel = ied.GetFirstLoad() || ied.Revisions.modelStale();
    return readsModel ? "reads the device's model anew" : "uses the model that an earlier one read";
}

} // namespace

void startProcedure(vuIedRT& ied)
{
    SetStageParam1(ied);
    ied.Procedure.Rows.front().Action(ied);
}

void continueProcedure(vuIedRT& ied)
{
    if (!ied.ListingGoneRound.empty())
        BreakBigConnect(ied, BreakReason::ListGoesRound);
    else if (const StageStepAction* row = ied.Procedure.GetStage(ied.Procedure.Stady))
        row->Rud(ied);
}

// Thousands of stages in a row may need no request. An action that asks for the next one therefore only leaves a
// mark, and the outermost call runs them one after another.
void RunStage(vuIedRT& ied)
{
    StageSequence& rows = ied.Procedure;
    rows.ActionPending = true;
    if (rows.InAction)
        return;
    const QScopedValueRollback inAction(rows.InAction, true);
    // The mark is cleared before the action runs, so one set during it gives another turn. An
    // action that queues a request leaves it clear, and the loop ends until the answer arrives.
    while (std::exchange(rows.ActionPending, false))
        runCurrentRow(ied);
}

void StandRud(vuIedRT& ied)
{
    StageSequence& rows = ied.Procedure;
    rows.ToNextConnectStady();
    const StageStepAction* row = rows.GetStage(rows.Stady);
    if (row && rows.Stage < row->StageCount)
        RunStage(ied);
    else
        EndBigConnect(ied);
}

void passOver(vuIedRT& ied)
{
    ied.Procedure.ToNextConnectStady();
    RunStage(ied);
}

void leaveRow(vuIedRT& ied)
{
    if (ied.Procedure.ToStadyNum(ied.Procedure.Stady + 1) == 0)
        RunStage(ied);
    else
        EndBigConnect(ied);
}

void leaveStage(vuIedRT& ied)
{
    if (ied.Procedure.ToStageNum(ied.Procedure.Stage + 1) == 0)
        RunStage(ied);
    else
        leaveRow(ied);
}

void breakOff(vuIedRT& ied, std::string_view why)
{
    ied.Put2Log(why);
    BreakBigConnect(ied, BreakReason::CannotGoOn, why);
}

bool procedureRefused(vuIedRT& ied)
{
    // Each of these has already moved the procedure on when it gives true, so nothing more may be
    // done here.
    if (passOverRefusal(ied) || passOverRefusedConfiguration(ied) || passOverUnreadRevisions(ied))
        return false;
    StageSequence& rows = ied.Procedure;
    // BindAllSignals is row 8 of the table, so a refusal in rows 0 to 7 ends the connection, while
    // one from row 8 on only breaks the procedure off.
    const bool readsModel = ied.IsInBigConnect() && rows.Stady < rows.GetStageNumByName("BindAllSignals");
    if (!readsModel) {
        BreakBigConnect(ied, BreakReason::RequestRefused);
        return false;
    }
    const std::string text =
        "The device refused " + ied.LastRefusal + ". The connection ends, and the next one " + nextModel(ied);
    ied.logErrorToBoth("BreakBigConnect", text);
    return true;
}

void BreakBigConnect(vuIedRT& ied, BreakReason reason, std::string_view why)
{
    if (reason == BreakReason::None)
        return;
    ied.Put2Log("BreakBigConnect()");
    const StageStepAction* row = ied.Procedure.GetStage(ied.Procedure.Stady);
    std::string cause(why);
    // For a listing that goes round, the exchange also empties ListingGoneRound, so that
    // continueProcedure does not break off again at the next answer.
    if (reason == BreakReason::RequestRefused)
        cause = "the device refused " + ied.LastRefusal;
    else if (reason == BreakReason::ListGoesRound)
        cause =
            "the device gave names of " + std::exchange(ied.ListingGoneRound, {}) + " again, so it is asked no further";
    ied.logError("BreakBigConnect", std::string("The connection procedure broke off in ") + (row ? row->Name : "") +
                                        (cause.empty() ? "" : ": " + cause) +
                                        ". The line runs with what was bound and captured so far");
    forgetUnconfirmedCaptures(ied);
    EndBigConnect(ied);
}

void EndBigConnect(vuIedRT& ied)
{
    if (ied.IsInBigConnect()) {
        ied.FillList2ReadOnly(ied.PdfDSList);
        ied.FillList2ReadOnly(ied.UserDSList);
        ied.PutStatus(IedRun);
    } else if (ied.GetStatus() == IedStopping) {
        ied.PutStatus(IedStopped);
    }
    // With the flag down, the next connection reads the model again only if the revisions call it
    // stale.
    ied.PutFirstLoad(false);
    ied.ListedNames.reset();
    // A listing that the procedure broke off is not taken up again.
    ied.ListingNames.clear();
    if (!ied.Line)
        return;
    ied.Line->procedureEnded();
    const std::string text = formatText("%s\tstatus = %d\t line = %d\n", ied.IedName().c_str(), ied.GetStatus(),
                                        static_cast<int>(ied.Line->lineNumber()));
    std::fputs(text.c_str(), stdout);
    ied.Prt2KivLog("EndBigConnect", text);
}

int FunBaseBigConnectQuery(vuIedRT& ied, MmsPduPtr pdu)
{
    ElemReq4Cfg request = SetRqRsStandParam(std::move(pdu));
    request.FromProcedure = true;
    if (const int result = PutMMSReq2Queue(ied, std::move(request)); result < 0)
        return result;
    Q_EMIT ied.ParseQueue4Ied();
    return 0;
}

int BaseQueryInBigCon(vuIedRT& ied, MmsPduPtr pdu)
{
    const int result = FunBaseBigConnectQuery(ied, std::move(pdu));
    // On a negative result the procedure has already ended here, so a caller may log but must not
    // move the cursor.
    if (result < 0)
        BreakBigConnect(ied);
    return result;
}
