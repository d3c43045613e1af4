/*
 * Checks that error and service numbers from a device are turned into fixed texts, with a fallback
 * for those outside the known range, such as -1 or LONG_MIN. The texts are compared to the letter,
 * spaces and punctuation included.
 */
#include "mms/ErrorTexts.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ErrorTexts, AnyNumberFromTheDeviceHasAText)
{
    EXPECT_EQ(ErrorClassCode(8, 2), "Class=access;Code=object_non_existent");
    EXPECT_EQ(ErrorClassCode(1, 0), "class=vmd_stateCode=other");
    EXPECT_EQ(ErrorClassCode(3, 9), "Class=definition;Code=default;");
    EXPECT_EQ(ErrorClassCode(12, 10), "Class=file;Code=default");
    EXPECT_EQ(ErrorClassCode(6, LONG_MIN), "Class=service_preempt;Code= default");
    EXPECT_EQ(ErrorClassCode(14, 1), "Class=Unk;Code=Unk");
    EXPECT_STREQ(SDataAccessErr(-1), "unknow-data-error");
    EXPECT_STREQ(getStrAccessResultFailure(12), "UNK_failure");
    EXPECT_STREQ(GetServiceConfReqById(21), "fileDirectory");
    EXPECT_STREQ(GetServiceConfReqById(22), "Unknow");
}
