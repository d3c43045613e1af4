/*
 * Checks the translation between numbers, names and enum values. An enum object holds the last
 * value it accepted, and a composite also remembers which kind of member took it. The packet table
 * is shared between threads and is searched by FindExPduDesc after SortFullPduDesc has put it in
 * order.
 */
#include "config/NameTables.h"
#include "config/spare/SclNameEnums.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SclEnums, AnUnknownNameOrValueChangesNothing)
{
    tPredefinedBasicTypeEnum type;
    EXPECT_EQ(type.SetValue("VisString65"), 19);
    EXPECT_EQ(type.SetValue("enum"), -1);
    EXPECT_EQ(type.SetValue(24), -1);
    EXPECT_EQ(type.GetValue(), 18);
    EXPECT_EQ(type.GetStrValue(), "VisString64");
}

TEST(SclEnums, ACompositeKeepsTheFirstMemberThatAccepts)
{
    tLNClassEnum known;
    EXPECT_EQ(known.SetValue("MMTR"), 4);
    EXPECT_EQ(known.SetValue("XCBR"), -1);
    EXPECT_EQ(known.GetStrValue(), "MMTR");

    tLNClassEnum extension;
    EXPECT_EQ(extension.SetValue("XYZW"), 0);
    EXPECT_EQ(extension.MemberKind(), 2);
    EXPECT_EQ(extension.GetStrValue(), "XYZW");

    tDomainLNEnum domain;
    EXPECT_EQ(domain.SetValue("LLN0"), -1);
    // 0xFFFF stands for no value, because no member has accepted a name so far.
    EXPECT_EQ(domain.GetValue(), 0xFFFF);
    EXPECT_EQ(domain.SetValue("ZBAT"), 1);
    EXPECT_EQ(domain.MemberKind(), 12);
}

TEST(NameTables, StatusesHaveNames)
{
    EXPECT_STREQ(GetTextIedStatByNum(10), "IedNop");
    EXPECT_STREQ(GetTextIedStatByNum(20), "IedInitPass");
    EXPECT_STREQ(GetTextIedStatByNum(21), "Unknow Value");
}

TEST(NameTables, EveryPacketKindIsFoundAfterTwoLinesSortAtOnce)
{
    // The checks below use EXPECT, so join is reached even when one fails; a std::thread destroyed
    // while still joinable ends the program.
    std::thread otherLine(SortFullPduDesc);
    SortFullPduDesc();
    const auto find = [](uint64_t code) { return FindExPduDesc(FullPduDesc.data(), 0, FullPduDescCount - 1, code); };
    for (const ExPduDesc& row : FullPduDesc)
        EXPECT_EQ(find(row.code), static_cast<int>(row.number)) << row.name;
    EXPECT_STREQ(FullPduDesc.back().name, "exPduGetFileReqAdvise");
    EXPECT_EQ(find(0x2), -1);
    otherLine.join();
}
