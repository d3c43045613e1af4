#pragma once

#include "tools/ied/Device.h"

namespace sim {

/// IED1 with the logical device LD0: a closed breaker, an indication and a few measurements.
///
///     XCBR1$ST$Pos, GGIO1$ST$Ind1      the data set LLN0$Events, reported by LLN0$BR$brcbEvents01
///     MMXU1$MX$TotW, MMXU1$MX$Hz       mag$f
///     MMXU1$MX$A$phsA, phsB, phsC      cVal$mag$f
///     MMXU1$MX$PPV$phsAB               cVal$mag$f
///     LLN0$RP$urcbSpare01              a block without a data set
///     CSWI1$CO$Pos                     moves XCBR1$ST$Pos
Device exampleBay(ControlModel model = ControlModel::SelectEnhanced);

} // namespace sim
