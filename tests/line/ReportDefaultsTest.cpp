// What a block is given when the description's report record names none of its settings.

#include "tests/line/LineFixture.h"

using sim::Value;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string Events = "LLN0$BR$brcbEvents01";
const std::string Spare = "LLN0$RP$urcbSpare01";

class ReportDefaults : public LineTest {
protected:
    ReportDefaults()
    {
        description =
            rig::Description()
                .dataSet("LD0/LLN0$Events", {rig::object("LD0/XCBR1$ST$Pos"), rig::object("LD0/GGIO1$ST$Ind1")})
                .userSet("Meas", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")});
        description.body +=
            R"(<CfgReport ReportPref="LD0/LLN0" Reportname="brcbEvents" Buffered="true" DataSetname="Events"/>)"
            "\n"
            R"(<CfgReport ReportPref="LD0/LLN0" Reportname="urcbSpare"/>)"
            "\n";
    }
};

} // namespace

TEST_F(ReportDefaults, ABlockWhoseRecordSetsNothingGetsTheDefaultsOfTheRecord)
{
    const std::vector<std::pair<std::string, Value>> settings = {
        {"$BufTm", Value::unsignedInteger(100)},
        {"$IntgPd", Value::unsignedInteger(3'600'000)},
        // 124 is 7C: data change, quality change, data update, integrity and general interrogation.
        {"$TrgOps", Value::bitString("011111")},
        // 124 goes as the octets 00 7C, the high one first, so of the ten bits only segmentation is set.
        {"$OptFlds", Value::bitString("0000000001")},
    };
    runUntilActive();
    for (const std::string& block : {Events, Spare}) {
        for (const auto& [attribute, value] : settings)
            EXPECT_THAT(device.written(block + attribute), ElementsAre(value)) << block + attribute;
        EXPECT_TRUE(device.block(block).enabled) << block;
    }
    EXPECT_THAT(device.written("$ConfRev"), IsEmpty()) << "A block's ConfRev is the device's to count";
}
