#include "driver/spare/ClientUtilities.h"

#include <gtest/gtest.h>

TEST(ClientUtilities, ShortNamesAndControlNumbers)
{
    EXPECT_EQ(GetShortFileName("/a.b/bay.1.xml"), "bay.1");
    EXPECT_EQ(GetShortFileName("a.b/bay"), "bay");
    for (int previous = GetNextCmdCtlNum(), i = 0; i < 256; ++i, previous = previous % 255 + 1)
        ASSERT_EQ(GetNextCmdCtlNum(), previous % 255 + 1);
}

TEST(ConClientDeathTest, OnlyAFatalCodeEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ConClient::OnErrorMess(0);
    EXPECT_EXIT(ConClient::OnErrorMess(1), testing::ExitedWithCode(1), "");
}
