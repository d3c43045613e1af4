/*
 * Takes one line through its whole life, from the first values through a command, a reconnect and
 * a changed measurement to the release.
 */
#include "tests/line/LineFixture.h"

using host::TagValue;
using testing::ElementsAre;

using ExampleBay = LineTest;

TEST_F(ExampleBay, ReportsOperatesAndComesBack)
{
    runUntilActive();
    EXPECT_THAT(awaitValues(rig::Breaker, 1), ElementsAre(TagValue::ofByte(1)));
    EXPECT_THAT(awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));

    line->write(rig::Switch, TagValue::ofByte(0));
    EXPECT_THAT(awaitValues(rig::Switch, 1), ElementsAre(TagValue::ofByte(0).withCause(KIV_CAUSE_POSITIVE_ACK)));
    EXPECT_EQ(awaitValues(rig::Breaker, 2).back(), TagValue::ofByte(0));

    reconnect();
    device.change("MMXU1$MX$TotW$mag$f", 20.0);
    // The third value, as the reconnect brings 1500 a second time.
    EXPECT_EQ(awaitValues(rig::Power, 3).back(), TagValue::ofDouble(20));

    line->finish();
    EXPECT_SOON(device.counters().associated == 0);
    // Reserved once for each of the two connections, and given back at the release.
    EXPECT_THAT(device.written("urcbSpare01$Resv"), ElementsAre(true, true, false));
}
