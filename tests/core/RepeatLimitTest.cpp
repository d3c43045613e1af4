/*
 * Drives one limiter through hand-picked times in seconds: a text passes again exactly one second
 * after it last passed, and a refused attempt does not lengthen the wait.
 */
#include "core/RepeatLimit.h"

#include <gmock/gmock.h>

TEST(RepeatLimit, EachTextIsToldAtMostOnceASecondAndOthersPassMeanwhile)
{
    RepeatLimit limit;
    EXPECT_TRUE(limit.mayTell("a", 100.0));
    EXPECT_FALSE(limit.mayTell("a", 100.5));
    EXPECT_TRUE(limit.mayTell("b", 100.5));
    EXPECT_FALSE(limit.mayTell("a", 100.999));
    EXPECT_TRUE(limit.mayTell("a", 101.0));
    EXPECT_FALSE(limit.mayTell("b", 101.4));
    EXPECT_TRUE(limit.mayTell("b", 101.5));
    limit.clear();
    EXPECT_TRUE(limit.mayTell("b", 101.6));
}
