/*
 * Builds a small bay with the public methods of Device alone, so its parts are set up just as a
 * caller's own would be.
 */
#include "tools/ied/ExampleBay.h"

namespace sim {
namespace {

Value phaseValue(double magnitude)
{
    return Value::record({{"cVal", Value::record({{"mag", Value::record({{"f", magnitude}})}})},
                          {"q", Value::quality()},
                          {"t", Value::utcTime(std::chrono::system_clock::now())}});
}

} // namespace

Device exampleBay(ControlModel model)
{
    Device bay("IED1", "LD0");
    bay.addNameplate("LLN0");
    bay.addDoublePoint("XCBR1$ST$Pos", position::On);
    bay.addSinglePoint("GGIO1$ST$Ind1");
    bay.addMeasurement("MMXU1$MX$TotW", 1500);
    bay.addMeasurement("MMXU1$MX$Hz", 50);
    for (const std::string phase : {"phsA", "phsB", "phsC"})
        bay.addVariable("MMXU1$MX$A$" + phase, phaseValue(85));
    bay.addVariable("MMXU1$MX$PPV$phsAB", phaseValue(10.5));
    bay.addControl("CSWI1$CO$Pos", {model, "XCBR1$ST$Pos$stVal"});
    // Comes after its members, which addDataSet looks up at once.
    bay.addDataSet("LLN0$Events", {"XCBR1$ST$Pos", "GGIO1$ST$Ind1"});
    // The "01" belongs to the name given here: with instances left at 0, no number is added.
    bay.addReportBlock("LLN0$BR$brcbEvents01", {"LLN0$Events"});
    bay.addReportBlock("LLN0$RP$urcbSpare01");
    return bay;
}

} // namespace sim
