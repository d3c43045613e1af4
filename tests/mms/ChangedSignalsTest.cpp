/*
 * Carries one report from its encoded octets to the signal records of a bare IED. Signals and
 * variables are created first, then bound and entered in the report lists, and only then can
 * ParseUnconfirmed find the members that the report speaks of.
 */
#include "mms/spare/ChangedSignals.h"

#include "ied/spare/BlockQueries.h"
#include "mms/Binding.h"
#include "tests/support/BareIed.h"
#include "tools/ied/Pdus.h"

using ChangedSignals = BareIed;

TEST_F(ChangedSignals, AReportMarksTheSignalsOfItsMembersAndTheirRecordsHoldItsValues)
{
    description.dataSet("LD0/LLN0$Set", {{"LD0/A", {{"LD0/A"}}}, {"LD0/B", {{"LD0/B"}}}})
        .report("LD0/LLN0$RP$u", "Set");
    create({"LD0/A", "LD0/B"});
    variable("A", ValueType::Integer, 16);
    variable("B", ValueType::Integer, 16);
    BindSignalAsTwoInt4AllDs(*ied);
    FillRepLists1(*ied);
    ied->FillRepInstList();
    ied->TryAddRep2ActRepList(*ied->URepList.Objects(0));

    sim::Report report;
    report.id = "IED1LD0/LLN0$RP$u01";
    report.dataSetSize = 2;
    // Members count from 0, so this is B alone. Signal 0 stays unchanged and has no record.
    report.members = {{1, sim::Value::integer(-300)}};
    const auto bytes = sim::pdu::report(report);
    EXPECT_EQ(ParseUnconfirmed(*decodeBer<MMSpdu>(bytes.data(), bytes.size()).value, *ied), 0);

    EXPECT_FALSE(ied->Config.CfgSignalList.Objects(0)->Changed);
    EXPECT_TRUE(ied->Config.CfgSignalList.Objects(1)->Changed);
    EXPECT_FALSE(GetSignalAttribByIdx(*ied, 0));
    const auto record = GetSignalAttribByIdx(*ied, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, ExtType::Integer);
    EXPECT_EQ(record->integer, -300);
}
