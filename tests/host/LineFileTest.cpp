/*
 * Writes small line files into a scratch directory and reads them with readLineFile: one good file
 * for its types and defaults, then a table of faulty ones for the message that each throws. The
 * paths are relative, so the ScratchDirectory has to exist before the first of them is used.
 */
#include "tools/host/LineFile.h"
#include "tools/host/ScratchDirectory.h"

#include <gmock/gmock.h>

using namespace host;
using namespace testing;

TEST(LineFile, GivesTypedParametersAndTagDefaults)
{
    const ScratchDirectory directory;
    std::filesystem::create_directory("site");
    directory.write("site/ied.xml", "<CfgIed/>");
    directory.write("site/lines.xml", R"(<?xml version="1.0"?>
        <Lines>
          <Line number="3" debug="5" port="102" FileManip="true">
            <!-- Texts stay texts. -->
            <Unit ied_name="42" description="ied.xml">
              <Tag tag_id="a" tag_type="1" kind="3"/>
              <Command tag_id="b" tag_type="2"/>
            </Unit>
          </Line>
        </Lines>)");

    // The file names its description as plain ied.xml, which lies in site too, so it is found only
    // when looked up beside the line file and not in the working directory.
    const LineConfig line = readLineFile("site/lines.xml").at(0);
    using Entry = Params::Entry;
    EXPECT_EQ(line.number, 3u);
    EXPECT_EQ(line.debugLevel, 5u);
    // The attributes number and debug become fields of their own and are no parameters. The others
    // keep their order in the file and get their own types, here a whole number and a truth value.
    EXPECT_THAT(line.params.entries(), ElementsAre(Entry{"port", 102}, Entry{"FileManip", true}));
    EXPECT_EQ(line.unit.params.get<std::string>("ied_name"), "42");
    EXPECT_EQ(line.unit.description, "<CfgIed/>");
    ASSERT_THAT(line.tags, SizeIs(2));
    EXPECT_EQ(line.tags[0].params.get<std::string>("ProtName"), "a");
    EXPECT_EQ(line.tags[0].kind, 3);
    // A Command gets no ProtName from its tag_id, as a Tag does, and goes to list 1 without an
    // attribute that says so.
    EXPECT_EQ(line.tags[1].params.get<std::string>("ProtName"), std::nullopt);
    EXPECT_EQ(line.tags[1].list, 1u);
}

TEST(LineFile, AMistakeNamesFileAndLine)
{
    const ScratchDirectory directory;
    directory.write("ied.xml", "<CfgIed/>");
    const std::string unit = "<Line number='1'><Unit description='ied.xml'>";
    const std::string end = "</Unit></Line>";
    const std::pair<std::string, std::string> cases[] = {
        {"<Lines/>", "1: there is no <Line>"},
        {"<Lines>\n<Line number=1 <</Lines>", "2: malformed XML"},
        {"<Lines>\n<Lime/></Lines>", "2: found <Lime>, expected <Line>"},
        {"<Line number='1'\nprot='102'/>", "2: <Line> has no attribute prot"},
        {"<Line number='1'\nport='10x'/>", "2: port=\"10x\" is not a whole number"},
        {"<Line number='1' notUseRep='yes'/>", "1: notUseRep=\"yes\" is neither true nor false"},
        {"<Line/>", "1: <Line> needs the attribute number"},
        {"<Line number='1'/>", "1: <Line> needs exactly one <Unit>"},
        {"<Line number='1'>\n<Unit description='absent.xml'/></Line>", "2: cannot read the description absent.xml"},
        {unit + "\n\n<Tag tag_id='a'/>" + end, "3: <Tag> needs the attribute tag_type"},
        {unit + "<Tag tag_id='a' tag_type='1' list='4'/>" + end, "1: list=\"4\" is not a number from 0 to 3"},
        {unit + "\nTag tag_id='a' tag_type='1'/>" + end, "2: found text that is no element"},
        {unit + "\n< Tag tag_id='a' tag_type='1'/>" + end, "2: found text that is no element"},
        {unit + end + "\n\nLine number='2'/>", "3: found text that is no element"},
        {"<Lines>" + unit + end + '\n' + unit + end + "</Lines>", "2: line number 1 is used twice"},
    };
    for (const auto& [text, message] : cases) {
        directory.write("lines.xml", text);
        EXPECT_THAT([] { readLineFile("lines.xml"); },
                    ThrowsMessage<std::runtime_error>(StartsWith("lines.xml:" + message)));
    }
}
