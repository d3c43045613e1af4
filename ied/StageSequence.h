#pragma once

#include <array>
#include <string_view>

class vuIedRT;
class vuRepCtrlRT;

/// Which data sets a capture row serves, and from which blocks.
enum class RptCapture {
    None = 0,
    RptCapOld = 1,       ///< Predefined sets, each with the buffered block that it had before.
    RptCapPdf = 2,       ///< Predefined sets, with the blocks configured for them.
    RptCapPdfFree = 3,   ///< Predefined sets, with any free block.
    RptCapUserBuf = 4,   ///< Buffered user sets, with the free buffered blocks.
    RptCapUserUnBuf = 5, ///< User sets, with the free unbuffered blocks.
};

/// One row of the connection procedure: stages of steps of substeps, each of which makes at most one request.
struct StageStepAction {
    using Handler = void (*)(vuIedRT&);

    int Index = 0;
    const char* Name = "";
    bool Enabled = false;
    int StageCount = 0;
    int StepCount = 0;
    int SubStepCount = 0;
    Handler Action = nullptr; ///< Makes the request for the cursor, or moves the cursor on by itself.
    Handler Rud = nullptr;    ///< Runs when the answer has been parsed.
    RptCapture CaptureKind = RptCapture::None;
    vuRepCtrlRT* ChosenRep = nullptr;
    int DeviceAsked = -1; ///< The logical device whose data sets were listed last.
};

constexpr int StageStepActionListCount = 27;
using StageStepActions = std::array<StageStepAction, StageStepActionListCount>;

/// Disables a row and sets its counts to 0.
void setZEROstageParam(StageStepAction& row);

/// An IED's own copy of the procedure's rows, and the cursor within them.
class StageSequence {
public:
    /// The rows from here on are carried but never reached.
    static constexpr int RowCount = 23;
    /// Stady once the last row has run.
    static constexpr int PastTheEnd = 101;

    explicit StageSequence(const StageStepActions& rows) : Rows(rows) {}

    /// Searches from `start` and wraps around once; -1 when no row has the name.
    int GetStageNumByName(std::string_view name, int start = 0) const;
    /// Null outside the rows that run.
    StageStepAction* GetStage(int i) { return i >= 0 && i < RowCount ? &Rows[i] : nullptr; }
    /// The row at the cursor, which must stand on one.
    StageStepAction& Row() { return Rows.at(Stady); }

    // Each gives 0, or -1 when there is no such place; a row or stage is not entered twice.
    int ToStadyNum(int row);
    int ToStageNum(int stage);
    int ToStepNum(int step);
    int ToSubStepNum(int subStep);
    /// Moves to the next substep, step, stage or enabled row. Gives Stady, or -1 when the cursor cannot move.
    int ToNextConnectStady();

    StageStepActions Rows;

    // The cursor. "Stady" is the row.
    int Stady = -1;
    int Stage = -1;
    int Step = -1;
    int SubStep = -1;
    // Set on entering a row, stage or step; the action clears them when it has done its first-entry work.
    bool StadyFirst = false;
    bool StageFirst = false;
    bool StepFirst = false;

    bool InAction = false;      ///< RunStage is on the call stack...
    bool ActionPending = false; ///< ...and is to run another action when the present one returns.

private:
    int toNextEnabledRow();
};
