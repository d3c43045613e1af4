/*
 * Moves a cursor of row, stage, step and substep through the connection procedure.
 * ToNextConnectStady tries the innermost level first and goes outwards as levels are used up;
 * entering a level sets those inside it back to 0. A row must be entered before a stage, step or
 * substep, since their limits are read from the row at the cursor.
 */
#include "ied/StageSequence.h"

void setZEROstageParam(StageStepAction& row)
{
    row.Enabled = false;
    row.StageCount = row.StepCount = row.SubStepCount = 0;
}

int StageSequence::GetStageNumByName(std::string_view name, int start) const
{
    for (int offset = 0; offset < RowCount; ++offset) {
        // Adding RowCount keeps a negative start in range: with 23 rows, -1 begins at row 22 and
        // goes on to row 0.
        const int i = (start % RowCount + RowCount + offset) % RowCount;
        if (Rows[i].Name == name)
            return i;
    }
    return -1;
}

int StageSequence::ToStadyNum(int row)
{
    if (!GetStage(row) || row == Stady)
        return -1;
    Stady = row;
    Stage = Step = SubStep = 0;
    StadyFirst = StageFirst = StepFirst = true;
    return 0;
}

int StageSequence::ToStageNum(int stage)
{
    if (stage >= Row().StageCount || stage == Stage)
        return -1;
    Stage = stage;
    Step = SubStep = 0;
    StageFirst = StepFirst = true;
    return 0;
}

int StageSequence::ToStepNum(int step)
{
    if (step >= Row().StepCount)
        return -1;
    Step = step;
    SubStep = 0;
    StepFirst = true;
    return 0;
}

int StageSequence::ToSubStepNum(int subStep)
{
    if (subStep >= Row().SubStepCount)
        return -1;
    SubStep = subStep;
    return 0;
}

int StageSequence::ToNextConnectStady()
{
    const StageStepAction* row = GetStage(Stady);
    if (!row)
        return -1;
    if (row->SubStepCount > 0 && SubStep >= 0) {
        if (ToSubStepNum(SubStep + 1) == 0)
            return Stady;
        // The substeps are used up, so they restart for the next step; a row without steps winds
        // back and gives -1.
        SubStep = 0;
        if (row->StepCount < 1) {
            Step = 0;
            return -1;
        }
    }
    if (row->StepCount > 0 && Step >= 0 && ToStepNum(Step + 1) == 0)
        return Stady;
    // A negative StageCount holds the cursor in this row, while 0 lets it go on to the next
    // enabled one.
    if (row->StageCount < 0)
        return -1;
    return ToStageNum(Stage + 1) == 0 ? Stady : toNextEnabledRow();
}

int StageSequence::toNextEnabledRow()
{
    int next = Stady + 1;
    while (next < RowCount && !Rows[next].Enabled)
        ++next;
    if (ToStadyNum(next) < 0) {
        Stady = PastTheEnd;
        Stage = Step = SubStep = 0;
    }
    return Stady;
}
