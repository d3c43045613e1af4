/*
 * Checks how object references are split, shortened and compared. A reference has a domain before
 * the first slash and an item after it, whose parts are separated by $. Most functions report a
 * part that is missing by -1 or an empty text. The search for quality and time works on a flat
 * list of names, in which a name is followed by its components.
 */
#include "core/ObjectRef.h"
#include "core/UStringList.h"

#include <gtest/gtest.h>

TEST(ObjectRef, SplitsAtTheFirstSlashAndCutsTheItem)
{
    EXPECT_FALSE(ObjectRef::parse("LLN0$ST"));
    EXPECT_EQ(ObjectRef::parse("LD0/a/b")->item, "a/b");
    EXPECT_EQ(ObjectRef::parse("LD0/" + std::string(300, 'x'))->text(), "LD0/" + std::string(255, 'x'));
}

TEST(ObjectRef, IsTakenApart)
{
    // An empty text stands for a part that cannot be found, for which the call must return -1. The
    // minimum length reaches to the second $: "LD0/XCBR1$ST$" has 13 characters.
    const struct {
        const char *reference, *mainObject, *fc, *last;
        int minLength;
    } cases[] = {
        {"LD0/XCBR1$ST$Pos$stVal", "LD0/XCBR1$ST$Pos", "ST", "stVal", 13},
        {"LD0/XCBR1$STX$Pos", "LD0/XCBR1$STX$Pos", "", "Pos", 14},
        {"LD0/XCBR1$CO$", "", "CO", "", 13},
        {"LD0/LLN0$MX", "", "MX", "MX", -1},
        {"LD", "", "", "", -1},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.reference);
        // The old text must be gone after a failure, so fc does not start empty.
        std::string mainObject, fc = "old";
        EXPECT_EQ(GetMainDOI(expected.reference, mainObject), *expected.mainObject ? 0 : -1);
        EXPECT_EQ(mainObject, expected.mainObject);
        EXPECT_EQ(GetFCfromStr(expected.reference, fc), *expected.fc ? 0 : -1);
        EXPECT_EQ(fc, expected.fc);
        EXPECT_EQ(IsWriteAble(fc), fc == "CO");
        EXPECT_EQ(GetLastVar(expected.reference), expected.last);
        EXPECT_EQ(GetMinLPref(expected.reference), expected.minLength);
    }
}

TEST(ObjectRef, LosesTheIedName)
{
    EXPECT_EQ(GetPureLD("IED1LD0/LLN0$ST", "IED1"), "LD0");
    // The IED name stays if nothing would be left of the domain without it.
    EXPECT_EQ(GetPureLD("IED1/LLN0", "IED1"), "IED1");
    EXPECT_EQ(GetPureLD("LD0/LLN0", "IED1"), "LD0");
    EXPECT_EQ(GetPureLD("LLN0$ST", "IED1"), "");
}

TEST(ObjectRef, AReportInstanceIsNumberedFromOneToNinetyNine)
{
    // The number is optional and has one or two digits.
    for (const char* name : {"brcbA", "brcbA01", "brcbA9"})
        EXPECT_TRUE(IsRepBySample(name, "brcbA")) << name;
    for (const char* name : {"brcb", "brcbA00", "brcbA100", "brcbAB"})
        EXPECT_FALSE(IsRepBySample(name, "brcbA")) << name;
}

TEST(ObjectRef, QualityAndTimeAreTheNearestOfTheSameObject)
{
    StringList names;
    for (const char* name : {"M$MX$A", "M$MX$A$ph", "M$MX$A$ph$f", "M$MX$A$ph$q", "M$MX$A$q", "M$MX$A$T", "M$MX$B",
                             "M$MX$B$f", "M$MX$B1", "M$MX$B1$q", "M$MX$B1$t"})
        names.AddString(name);
    int t = -1, q = -1;
    // The q beside f, at 3, is nearer than the one at 4. No t is there, so the one of M$MX$A at 5
    // is taken, whatever its case.
    EXPECT_TRUE(FindQTInList(names, "M$MX$A$ph$f", t, q, 5));
    EXPECT_EQ(q, 3);
    EXPECT_EQ(t, 5);
    t = q = -1;
    // B1 starts with the same letters as B but is another object, so its q and t do not count.
    EXPECT_FALSE(FindQTInList(names, "M$MX$B$f", t, q, 5));
    // The last argument is the shortest name that may be searched. M$MX$A has 6 characters, so its
    // t is out of reach with 7.
    EXPECT_FALSE(FindQTInList(names, "M$MX$A$ph$f", t, q, 7));
    EXPECT_FALSE(isComponentOf("M$MX$B1$q", "M$MX$B"));
    EXPECT_FALSE(isComponentOf("M$MX$B", "M$MX$B"));
}
