#include "driver/SteadyTicks.h"

#include <gtest/gtest.h>

TEST(SteadyTicks, GoesOnPastTheWrapOfTheCounterAndNeverBack)
{
    SteadyTicks ticks;
    EXPECT_EQ(ticks.extend(UINT32_MAX - 499), UINT32_MAX - 499u);
    EXPECT_EQ(ticks.extend(500), uint64_t{UINT32_MAX} + 501);
    // A reading that another thread took before the newest one leaves the time where it is.
    EXPECT_EQ(ticks.extend(UINT32_MAX - 100), uint64_t{UINT32_MAX} + 501);
    EXPECT_EQ(ticks.extend(1500), uint64_t{UINT32_MAX} + 1501);
    EXPECT_DOUBLE_EQ(ticks.seconds(2500), (double(UINT32_MAX) + 2501) / 1000);
}

TEST(SteadyTicks, TakesAFirstReadingFromLateInTheCounter)
{
    SteadyTicks ticks;
    EXPECT_EQ(ticks.extend(3'000'000'000u), 3'000'000'000u);
    EXPECT_EQ(ticks.extend(3'000'000'100u), 3'000'000'100u);
}
