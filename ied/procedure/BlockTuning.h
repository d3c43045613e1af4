#pragma once

class vuDataSetRT;
class vuIedRT;
class vuRepCtrlRT;

enum class Capture {
    CannotGoOn = -1,
    RequestQueued = 0,
    BlockUnusable = 2, ///< In use, or it would not be enabled for the set.
    Captured = 3,
};

// The substeps of a buffered and an unbuffered block's capture.
constexpr int BufferedSubStepCount = 15;
constexpr int UnbufferedSubStepCount = 16;

// Each sets a block up for a data set and enables it: it runs the substeps from the cursor on until one makes a
// request or gives the verdict.
Capture TuningAndCaptureBRep(vuRepCtrlRT& block, vuIedRT& ied, vuDataSetRT& set);
Capture TuningAndCaptureURep(vuRepCtrlRT& block, vuIedRT& ied, vuDataSetRT& set);
