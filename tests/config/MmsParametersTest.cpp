/*
 * Checks the MMS connection parameters: the built-in defaults, bit strings as text, and a project
 * that is saved to XML and read back through two different readers.
 */
#include "config/InitiateDefaults.h"
#include "config/XmlDocument.h"
#include "config/spare/ProjectList.h"

#include <gmock/gmock.h>

using namespace testing;

TEST(InitiateDefaults, ComeFromTheBuiltInResource)
{
    ExInitRespMMS defaults;
    ExInitRespMMSFromIniFile("", defaults);
    // A name followed by a value is taken, even with a space before the equals sign; a name alone
    // returns 0.
    EXPECT_EQ(Pchar2ExInitRespElem("localDetailCalled =1", defaults), 1);
    EXPECT_EQ(Pchar2ExInitRespElem("localDetailCalled", defaults), 0);
    EXPECT_THAT(defaults, FieldsAre(10000, 5, 5, 1, FieldsAre(ElementsAre(5, 0xFB, 0), 5),
                                    FieldsAre(ElementsAre(3, 0x4E, 0x1C, 0, 0, 0, 0, 0, 0, 0, 1, 0), 3), 1));
}

TEST(MyBitStr, GoesToTextAndBack)
{
    MyBitStr bits;
    // The nine digits are filled up with zeros to 11 bits. These need two bytes, so the first byte
    // holds 16 - 11 = 5 spare bits, followed by 11111011 and 10000000.
    String2MyBitStr(11, "111110111", bits);
    EXPECT_THAT(bits.bytes, ElementsAre(5, 0xFB, 0x80));
    std::string text;
    MyBitStr2String(bits, text);
    EXPECT_EQ(text, "11111011100");
}

TEST(ProjectList, WhatIsSavedIsReadBack)
{
    vuTabLPrj saved;
    // The ampersand and the quotes have to be escaped on saving, or the text would not parse
    // again.
    saved.prjName = "A & \"B\"";
    saved.Add2List("IED1", std::make_unique<ProjectIed>(ProjectIed{"IED1", "one.icd", 2, 3}));
    saved.MMSInfo = std::make_unique<vuTabMMSProtInfo>();
    saved.MMSInfo->NegMMSPduSize = 32000;
    saved.MMSInfo->IPaddr = "192.0.2.1";
    saved.MMSInfo->NegParCBBs.Count = 8;
    saved.MMSInfo->NegParCBBs.Text = "f1";

    XmlDocument document;
    ASSERT_EQ(document.parseWhole(saved.SaveToFile()), "");
    vuTabLPrj read;
    int count = 0;
    read.FindNodeAndParse(&document, "CfgPrjCl61850", count);
    EXPECT_EQ(read.prjName, saved.prjName);
    EXPECT_THAT(read.IedList.ObjectOf("IED1"), Pointee(FieldsAre("IED1", "one.icd", 2, 3)));

    std::unique_ptr<vuTabMMSProtInfo> alone;
    // The counter is passed to both readers, so it starts again from 0 for the second.
    count = 0;
    RakeNodeXMLMMSInfo(&document, alone, count);
    // The settings read as part of the project and those read on their own have to match what was
    // saved.
    for (const vuTabMMSProtInfo& copy : {*read.MMSInfo, *alone}) {
        EXPECT_EQ(copy.GetInfo(), saved.MMSInfo->GetInfo());
        EXPECT_EQ(copy.IPaddr, "192.0.2.1");
    }
}
