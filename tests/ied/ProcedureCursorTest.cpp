/*
 * Moves a StageSequence through its rows, stages, steps and substeps without any IED, and checks
 * the places it visits, the marks it sets on entry and its search by name. The constructor resets
 * the rows, so a test gives sizes through size() to those it walks through.
 */
#include "ied/procedure/Procedure.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class ProcedureCursor : public Test {
protected:
    ProcedureCursor()
    {
        for (StageStepAction& row : cursor.Rows)
            setZEROstageParam(row);
    }

    void size(int row, int stages, int steps, int subSteps)
    {
        cursor.Rows[row] = {row, "", true, stages, steps, subSteps};
    }

    // Writes the row, then stage, step and substep as digits: 2:011 is row 2, stage 0, step 1,
    // substep 1.
    std::string place() const
    {
        return Int2Str(cursor.Stady) + ":" + Int2Str(cursor.Stage) + Int2Str(cursor.Step) + Int2Str(cursor.SubStep);
    }

    StageSequence cursor{StageStepActionList};
};

} // namespace

TEST_F(ProcedureCursor, WalksSubstepsStepsStagesAndEnabledRowsUpToTheRowCount)
{
    size(2, 2, 2, 2);
    size(22, 2, 0, 0);
    // Row 23 gets a stage too, yet the walk goes from row 22 to 101, as 23 lies past the row
    // count.
    size(23, 1, 0, 0);
    cursor.ToStadyNum(2);
    std::vector<std::string> places;
    // The limit of 20 ends a walk that would go round for ever.
    while (places.size() < 20 && cursor.ToNextConnectStady() >= 0)
        places.push_back(place());
    EXPECT_THAT(places, ElementsAre("2:001", "2:010", "2:011", "2:100", "2:101", "2:110", "2:111", "22:000", "22:100",
                                    "101:000"));
}

TEST_F(ProcedureCursor, StaysInAStageThatHasSubstepsButNoSteps)
{
    size(15, 3, 0, 15);
    cursor.ToStadyNum(15);
    cursor.ToSubStepNum(14);
    // Substep 14 is the last of 15, and the cursor goes back to substep 0 instead of on to the
    // next of the three stages.
    EXPECT_EQ(cursor.ToNextConnectStady(), -1);
    EXPECT_EQ(place(), "15:000");
}

TEST_F(ProcedureCursor, MarksEachEntryAndEntersNoRowOrStageTwice)
{
    size(3, 2, 2, 0);
    // Reading the marks clears them, so each call shows only what was set since the last.
    const auto takeMarks = [&] {
        return std::vector{std::exchange(cursor.StadyFirst, false), std::exchange(cursor.StageFirst, false),
                           std::exchange(cursor.StepFirst, false)};
    };
    cursor.ToStadyNum(3);
    takeMarks();
    // Row 3 and stage 0 are already entered, row 23, stage 2 and step 2 lie past the counts, and
    // the row has no substeps. The marks taken next show that these refused moves set none.
    EXPECT_THAT((std::vector{cursor.ToStadyNum(3), cursor.ToStadyNum(23), cursor.ToStageNum(0), cursor.ToStageNum(2),
                             cursor.ToStepNum(2), cursor.ToSubStepNum(0)}),
                Each(-1));
    cursor.ToNextConnectStady();
    EXPECT_THAT(takeMarks(), ElementsAre(false, false, true));
    cursor.ToNextConnectStady();
    EXPECT_THAT(takeMarks(), ElementsAre(false, true, true));
}

TEST_F(ProcedureCursor, FindsOnlyTheRowsThatRunByName)
{
    EXPECT_EQ(cursor.GetStageNumByName("QueryContDynDS", 21), 19);
    EXPECT_EQ(cursor.GetStageNumByName("FreeRep"), -1);
}
