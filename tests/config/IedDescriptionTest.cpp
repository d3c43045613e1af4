/*
 * Parses small XML texts and checks the IED record or the error that comes out. The first tests
 * cover where elements land and which CfgIed counts; the next ones cover broken, unreadable and
 * too deeply nested input, and then the padding, encodings and sizes that must still be accepted.
 * The last ones check the steps that build on the parsed record: binding nameplates, building the
 * short model on request and turning descriptor texts into numbers.
 */
#include "tests/config/Descriptions.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using namespace testing;

TEST(IedDescription, EveryElementGoesToItsList)
{
    // The text mixes good elements with ones to be ignored: a tag in the wrong case, a command
    // outside a device, and a comment and plain text that merely spell element names.
    const auto ied = iedOf(R"(<CfgIed IedName="IED1" OSI-AP-Title="1,3">
        <CfgLD LDname="LD0">old<CfgLN LNname="XCBR1"/><CfgCmd ctlVal="Pos"/>new</CfgLD>
        <CfgLD LDname="LD0"/> <cfgld LDname="wrong case"/> <CfgCmd ctlVal="wrong place"/> <CfgLN LNname="LLN0"/>
        <CfgDataSet DataSetname="Events">
          <CfgSigInPredDS Signame="B"><CfgSigDAElem NameDAI="B$stVal" StrQ="B$q"/></CfgSigInPredDS>
          <CfgSigInPredDS Signame="A"><CfgSigDAElem NameDAI="A$stVal"/></CfgSigInPredDS>
        </CfgDataSet>
        <CfgClDS nameDS="Meas"><CfgUDSSignal ProtName="W"><CfgSigDaiInUds NameDAI="W$f"/></CfgUDSSignal></CfgClDS>
        <CfgNameEnum NameEnum="Mod"><CfgEnumContent Str="on" Value="1"/></CfgNameEnum>
        <CfgFreeOb><CfgSigInPredDS Signame="replaced"/></CfgFreeOb>
        <CfgFreeOb><CfgSigInPredDS Signame="Free"/></CfgFreeOb>
        <CfgReport Reportname="a"/> <CfgReport Reportname="B"/> <CfgReport Reportname="a"/>
        <!--Services-->shortIED</CfgIed>)");

    EXPECT_EQ(ied->IedName, "IED1");
    EXPECT_EQ(ied->OSI_AP_Title, "1,3");
    // Devices with the same name are both kept, while the lower-case cfgld adds none.
    ASSERT_THAT(keysOf(ied->CfgLDList), ElementsAre("LD0", "LD0"));
    // The text behind the child elements replaces the text in front of them.
    EXPECT_EQ(ied->CfgLDList.Objects(0)->Text, "new");
    EXPECT_THAT(keysOf(ied->CfgLDList.Objects(0)->CfgLNList), ElementsAre("XCBR1"));
    EXPECT_THAT(keysOf(ied->CfgLDList.Objects(0)->CfgCmdList), ElementsAre("Pos"));
    EXPECT_THAT(keysOf(ied->CfgLNList), ElementsAre("LLN0"));
    // A second CfgFreeOb replaces the first instead of adding to it.
    EXPECT_THAT(keysOf(ied->FreeOb->CfgSigInPredDSList), ElementsAre("Free"));
    // Reports are sorted with capitals first, keep their duplicates and get a prefix to their
    // names.
    EXPECT_THAT(keysOf(ied->CfgReportList), ElementsAre("$RP$B", "$RP$a", "$RP$a"));
    EXPECT_EQ(ied->CfgNameEnumList.ObjectOf("Mod")->CfgEnumContentList.ObjectOf("on")->Value, 1);
    EXPECT_FALSE(ied->Services);
    EXPECT_EQ(ied->ShortModelText, "");

    // Both calls add to the same list, so the signal of the second set follows those of the first.
    // B stays before A, which shows that this list keeps the order of the document.
    ObjectList<vuSigDAElem> elements;
    ied->CfgDataSetList.ObjectOf("Events")->GetAllDaiList(elements);
    ied->CfgClDSList.ObjectOf("Meas")->GetAllDaiList(elements);
    ASSERT_THAT(keysOf(elements), ElementsAre("B$stVal", "A$stVal", "W$f"));
    EXPECT_EQ(elements.Objects(0)->StrQ, "B$q");
    // A host is looked up by class name among the owners of an element. This one sits in a
    // CfgClDS, so it finds the IED but no vuTabDataSet.
    EXPECT_EQ(elements.Objects(2)->GetHostOb("vuTabIed"), ied.get());
    EXPECT_EQ(elements.Objects(2)->GetHostOb("vuTabDataSet"), nullptr);
}

TEST(IedDescription, TheLastSiblingOfTheFirstIedCounts)
{
    // The first CfgIed found is number 1, and the last one beside it is number 2. Number 3 is
    // deeper and number 4 is further out, so neither counts.
    EXPECT_EQ(iedOf("<a><b><CfgIed IdIed='1'/><x/><CfgIed IdIed='2'/><c><CfgIed IdIed='3'/></c></b>"
                    "<CfgIed IdIed='4'/></a>")
                  ->IdIed,
              2);
    EXPECT_EQ(iedOf(repeated("<CfgIed/>", 200) + "<CfgIed IdIed='7'/>")->IdIed, 7);

    const IedDescription none = parseIedDescription("<Other/>");
    // Well-formed text without a CfgIed gives no record but no error either, unlike the broken
    // texts of the next test.
    EXPECT_FALSE(none.ied);
    EXPECT_EQ(none.error, "");
}

TEST(IedDescription, TextThatIsNotReadToItsEndIsRefusedWithItsPlace)
{
    // The expected text has to occur somewhere in the error, so a bare "row 2" leaves the column
    // open. Rows and columns count from 1: in "<CfgIed/>$" the tag fills columns 1 to 9 and the
    // stray sign is in column 10. The text with a zero byte needs the s suffix, or it would end at
    // that byte.
    const std::pair<std::string, const char*> cases[] = {
        {"", "row 1, column 1"},
        {"<CfgIed>\n <CfgLD></CfgLN>\n</CfgIed>", "Error reading end tag. (row 2, column 9)"},
        {"<CfgIed>\n <CfgLD/>", "row 2"},
        {"<CfgIed>\n <CfgLD LDname=\"LD", "row 2"},
        {"<CfgIed/>\n stray <CfgIed/>", "row 2, column 2"},
        {"<CfgIed/>$", "row 1, column 10"},
        {"<CfgIed/>\n<CfgLD/></CfgIed>", "row 2, column 9"},
        {"<CfgIed/>\n\0<CfgIed/>"s, "row 2, column 1"},
        {"<CfgIed/>\n<!-- open", "row 2, column 1"},
        {"<CfgIed/>\n<?xml ", "row 2, column 1"},
        {"<?xml version='1.0'?><CfgIed IedName='\xF0", "row 1"},
        {"\xEF\xBB\xBF<CfgIed>\xEF", "row 1"},
    };
    for (const auto& [xml, message] : cases) {
        const IedDescription description = parseIedDescription(xml);
        EXPECT_FALSE(description.ied) << xml;
        EXPECT_THAT(description.error, HasSubstr(message)) << xml;
    }
}

TEST(IedDescription, WhatCannotBeReadIsNamed)
{
    // Widens ASCII to UTF-16 by adding a zero byte before or after each character. With an empty
    // mark, the encoding has to be recognised from these zeros alone.
    const auto utf16 = [](const std::string& mark, bool bigEndian) {
        std::string text = mark;
        for (const char c : "<CfgIed IedName='IED1'/>\n"s)
            text += bigEndian ? "\0"s + c : c + "\0"s;
        return text;
    };
    // A DOCTYPE with declarations is refused, and entities have a message of their own. The
    // bracket inside the quoted 'a[1].dtd' must not be taken for the start of the declarations.
    const std::pair<std::string, const char*> cases[] = {
        {utf16("\xFF\xFE", false), "UTF-16"},
        {utf16("\xFE\xFF", true), "UTF-16"},
        {utf16("", false), "UTF-16"},
        {utf16("", true), "UTF-16"},
        {"<?xml version='1.0'?>\n <!DOCTYPE CfgIed [\n<!ELEMENT CfgIed ANY>\n<!ENTITY ied 'IED1'>\n]>\n"
         "<CfgIed IedName='&ied;'/>",
         "The DOCTYPE declares entities, which are not read: write out their text instead. (row 2, column 2)"},
        {"<!DOCTYPE CfgIed [<!ELEMENT CfgIed ANY>]>\n<CfgIed/>", "The DOCTYPE holds declarations"},
        {"<!DOCTYPE CfgIed [ <!ATTLIST CfgIed Port CDATA '1'> ]>\n<CfgIed/>", "The DOCTYPE holds declarations"},
        {"<!DOCTYPE CfgIed SYSTEM 'a[1].dtd' [<!ENTITY ied 'IED1'>]>\n<CfgIed/>", "The DOCTYPE declares entities"},
    };
    for (const auto& [xml, message] : cases) {
        const IedDescription description = parseIedDescription(xml);
        EXPECT_FALSE(description.ied) << xml;
        EXPECT_THAT(description.error, HasSubstr(message)) << xml;
    }
    // These hold no declarations, just an external name, empty brackets or brackets around white
    // space, so the IED behind them is read as usual.
    for (const char* doctype :
         {"<!DOCTYPE CfgIed SYSTEM 'ied.dtd'>", "<!DOCTYPE CfgIed [ ]>", "<!DOCTYPE CfgIed []>",
          "<!DOCTYPE CfgIed SYSTEM \"cfg[1].dtd\">", "<!DOCTYPE CfgIed PUBLIC '[' 'ied.dtd' [\n]>"})
        EXPECT_EQ(iedOf(doctype + "\n<CfgIed IedName='IED1'/>"s)->IedName, "IED1") << doctype;
}

TEST(IedDescription, AbsurdNestingIsRefusedHoweverItIsDisguised)
{
    // Every string opens one more level, yet most hide something that looks like its end in an
    // attribute, a comment, a CDATA section, a character reference or a processing instruction. A
    // depth count that took such text for a real end tag would stay low and miss the 100000
    // levels.
    for (const char* level : {"<a>", "<a b='/>'>", "<a b='</a>'>", "<a><!--></a>-->", "<a><![CDATA[></a>]]>",
                              "<a>&#x</a>x41;", "<a><?xml version='></a>'?>"})
        EXPECT_THAT(parseIedDescription(repeated(level, 100000)).error, HasSubstr("nested too deeply")) << level;
}

TEST(IedDescription, PaddingAndEitherEncodingAreAccepted)
{
    // The zero bytes at the end pass as padding, whereas a zero byte with more text behind it is
    // refused above. The reference &#1040; becomes the UTF-8 letter that ends the expected text.
    EXPECT_EQ(iedOf("\xEF\xBB\xBF<?xml version='1.0'?><CfgIed IedDesc='Щит&#1040;'/><!-- end -->\r\n\0\0"s)->IedDesc,
              "ЩитА");
    // Windows-1251 letters look like lead bytes, which must not swallow the closing quote.
    EXPECT_EQ(iedOf("<?xml version='1.0'?><CfgIed IedDesc='\xD9\xE8\xF2' Port='1'/>")->IedDesc, "\xD9\xE8\xF2");
}

TEST(IedDescription, ALargeDataSetIsReadWhole)
{
    // There are 30000 elements inside the data set, but they go just four levels deep, so the
    // limit on nesting does not apply.
    const auto ied =
        iedWith("<CfgDataSet>" + repeated("<CfgSigInPredDS><CfgSigDAElem/></CfgSigInPredDS>", 15000) + "</CfgDataSet>");
    EXPECT_EQ(ied->CfgDataSetList.Objects(0)->CfgSigInPredDSList.Count(), 15000);
}

TEST(IedDescription, NameplatesTakeTheNamesOfTheirNodeAndDevice)
{
    // The nodes are set up to mislead: one is nested in its device, one has the id 0, two name a
    // device 9 that does not exist, and two share the ids of node 1 in device 1.
    const auto ied = iedWith(R"(<CfgLD IdLD="1" LDname="LD0"><CfgLN IdLN="3" IdLD="1" LNname="nested"/></CfgLD>
        <CfgLN IdLN="0" IdLD="1" LNname="zero"/> <CfgLN IdLN="2" IdLD="9" LNname="orphan"/>
        <CfgLN IdLN="1" IdLD="9" LNname="orphan"/> <CfgLN IdLN="1" IdLD="1" LNname="LLN0"/>
        <CfgLN IdLN="1" IdLD="1" LNname="late"/>
        <CfgNamPlt IdLN="0"/> <CfgNamPlt IdLN="1"/> <CfgNamPlt IdLN="2" LDname="own"/> <CfgNamPlt IdLN="3"/>)");
    std::vector<std::string> plates;
    for (const vuTabNamPlt* plate : ied->CfgNamPltList)
        plates.push_back(plate->LDname + "/" + plate->LNname + (plate->IsBound ? " bound" : ""));
    // Plate 0 stays empty although a node with id 0 exists. Plate 1 passes over the orphan and
    // takes LLN0, not the later node with the same ids. Plate 2 finds a node without a device, so
    // it gets the node's name, keeps its own LDname and is not bound. Plate 3 stays empty because
    // its node is nested in the device.
    EXPECT_THAT(plates, ElementsAre("/", "LD0/LLN0 bound", "own/orphan", "/"));
}

TEST(ShortModel, IsBuiltFromTheStoredTextOnRequest)
{
    const auto ied = iedWith(R"(<shortIED><shortLD name="IED1LD0">
        <shortElemOb Obname="LLN0$ST" present="1" bytes="5 0 0 0 16 0 0 0 "/>
        <shortRep other="x" name="brcbA01"/> <shortRep/> <!--shortRep--></shortLD></shortIED>)");
    // Parsing the IED does not build the short model; parseShortIED has to be called first.
    EXPECT_FALSE(ied->ShortModel);
    ied->parseShortIED();
    const shortLD& device = *ied->ShortModel->LDList.ObjectOf("IED1LD0");
    // The shortRep without a name and the comment add no report, and the attribute in front of the
    // name does no harm.
    EXPECT_THAT(keysOf(device.Reports), ElementsAre("brcbA01"));
    // The text "1" is stored as a byte of value 1, not as the digit.
    EXPECT_EQ(device.Elements.ObjectOf("LLN0$ST")->present, "\1");
    EXPECT_EQ(device.Elements.ObjectOf("LLN0$ST")->bytes, "5 0 0 0 16 0 0 0 ");
}

TEST(ShortModel, DescriptorTexts)
{
    // The texts list bytes as decimal numbers, lowest byte first: 32 and 8 give 0x0820. Numbers
    // are cut to a byte, so 261 becomes 5, and -128 and -1 become 0x80 and 0xFF. The final 1 of
    // that text does not show in the parameter. A ninth number, a letter or a number that is far
    // too large makes both fields 0.
    const std::tuple<const char*, uint32_t, uint32_t> cases[] = {
        {"7 0 0 0 32 8 0 0 ", 7, 0x0820}, {" 261 0 0 0 -128 -1 0 1", 5, 0xFF80}, {"", 0, 0},
        {"5 0 0 0 16 0 0 0 0 ", 0, 0},    {"5 0 x 0 16 0 0 0 ", 0, 0},           {"5 99999999999 ", 0, 0},
    };
    for (const auto& [text, type, parameter] : cases) {
        vuTypeDescC descriptor;
        string2TypeDescC(descriptor, text);
        EXPECT_THAT(descriptor, FieldsAre(type, parameter)) << text;
    }
}
