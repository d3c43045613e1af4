// KivInit gives a ready line, or fails whole and says why.

#include "tests/line/LineFixture.h"

#include <map>

using host::TagValue;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class Startup : public LineTest {
protected:
    /// The localDetailCalling element of the device's latest Initiate request.
    sim::Bytes proposedPduSize() const
    {
        // The latest request is the one that matters, since each connection sends its own
        // Initiate.
        const sim::Bytes pdu = device.requests(sim::Service::Initiate).back().pdu;
        // Skips the tag and length of the request, then takes four octets: the element's tag, its
        // length and a value of two octets. The range fits only while both lengths take one octet
        // and the value takes two.
        return {pdu.begin() + 2, pdu.begin() + 6};
    }
};

TEST(StartupFailure, IsLoggedAndGivesNoLine)
{
    using Config = host::LineConfig;
    const std::string noId = "В конфигурации неверно описано или отсутствует идентификатор тэга 61850";
    const std::string noType = "В конфигурации неверно описано или отсутствует тип тэга 61850";
    const std::string noClient = "Ошибка инициализации клиента";
    // Each case spoils one thing in an otherwise good configuration and gives the log line that
    // must result. An absent tag_id and an empty one share a text, as do an absent tag_type and a
    // zero.
    const std::pair<std::function<void(Config&)>, std::string> cases[] = {
        {[](Config& c) { c.unit.params.erase("type_load"); }, "В конфигурации неверно описано или type_load"},
        {[](Config& c) { c.tags.back().params.erase("tag_id"); }, noId},
        {[](Config& c) { c.tags.back().params.set("tag_id", std::string()); }, noId},
        {[](Config& c) { c.tags.back().params.erase("tag_type"); }, noType},
        {[](Config& c) { c.tags.back().params.set("tag_type", 0); }, noType},
        {[](Config& c) { c.tags.back().params.set("ProtName", rig::Power); },
         "В конфигурации kiv неверно описано имя тэга 61850 в поле tag_id"},
        {[](Config& c) { c.tags.back().params.erase("ProtName"); },
         "В конфигурации неверно описано или отсутствует имя тэга 61850"},
        {[](Config& c) { c.unit.description.assign(3, '\0'); }, noClient},
        {[](Config& c) { c.unit.description = "<Other/>"; }, noClient},
    };
    for (const auto& [spoil, text] : cases) {
        // A new line for each case, so that the damage of one does not carry over to the next.
        LineUnderTest bay;
        spoil(bay.config);
        EXPECT_FALSE(bay.init()) << text;
        // The reason has to be the last line logged, with nothing after it.
        EXPECT_EQ(bay.host.logTexts().back(), text);
        EXPECT_FALSE(bay.line->hasFlag(KIV_LINE_ALL_UNIT));
    }
}

TEST_F(Startup, FailsOnADescriptionThatBreaksOffAndTellsWhereAtAnyDebugLevel)
{
    config.debugLevel = 0;
    // The element opened on the third row is closed by another name, so that is the row the error
    // must give. The level of 0 above must not silence it.
    config.unit.description = "<CfgIed IedName=\"IED1\">\n<CfgLD LDname=\"LD0\"/>\n<CfgDataSet></Other>\n</CfgIed>";
    EXPECT_FALSE(init());
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), ElementsAre(testing::ContainsRegex("row 3.*column [0-9]+")));
}

TEST_F(Startup, FailsOnADescriptionWithoutALogicalDeviceAndSaysSo)
{
    description.logicalDevices.clear();
    EXPECT_FALSE(init());
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), ElementsAre(testing::HasSubstr("no CfgLD")));
}

TEST_F(Startup, FailsOnANumberThatItsFieldCannotHoldAndNamesIt)
{
    // The number is 2^32 + 100. Cut to 32 bits it would become 100, a plausible period, so it has
    // to stop the start and not be wrapped.
    description.report("LD0/LLN0$RP$urcbSpare", {}, R"(IntgPd="4294967396")");
    EXPECT_FALSE(init());
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), ElementsAre(testing::AllOf(testing::HasSubstr("IntgPd of CfgReport"),
                                                                         testing::HasSubstr("4294967396"))));
}

TEST_F(Startup, TakesAnyPeriodThatTheDeviceTakesAndWritesItAsGiven)
{
    // 4294967295 is the largest number of 32 unsigned bits. 3000000000 lies above 2147483647, so
    // it would turn negative if it passed through a signed field.
    description = rig::Description()
                      .dataSet("LD0/LLN0$Events", {rig::object("LD0/XCBR1$ST$Pos"), rig::object("LD0/GGIO1$ST$Ind1")})
                      .report("LD0/LLN0$BR$brcbEvents", "Events", R"(IntgPd="4294967295" BufTime="4294967295")")
                      .userSet("Meas", rig::AssociationScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")})
                      .report("LD0/LLN0$RP$urcbSpare", {}, R"(IntgPd="3000000000" BufTime="3000000000")");
    runUntilActive();
    for (const auto& [block, period] :
         {std::pair{"LLN0$BR$brcbEvents01", 4'294'967'295}, {"LLN0$RP$urcbSpare01", 3'000'000'000}}) {
        for (const std::string attribute : {"$IntgPd", "$BufTm"})
            EXPECT_THAT(device.written(block + attribute), ElementsAre(sim::Value::unsignedInteger(period)))
                << block + attribute;
    }
}

TEST(StartupOfABlock, TakesANumberOfItsWidthReadAsSignedOrUnsignedAndWritesItsBits)
{
    const auto bits = sim::Value::bitString;
    // The width is 8 bits for TrgOps, 16 for OptFields and 32 for the periods, and the highest
    // bits go first. So 100 is 0110 0100, whose first six bits are 011001, and -32768 is 0x8000,
    // which leaves only the first of ten bits set. The blank, the plus sign and the trailing
    // letter around 100 are tolerated.
    const struct {
        const char* attribute;
        const char* text;
        const char* written; ///< The block's attribute.
        sim::Value value;
    } cases[] = {
        {"TrgOps", "-1", "$TrgOps", bits("111111")},
        {"TrgOps", "-128", "$TrgOps", bits("100000")},
        {"TrgOps", "255", "$TrgOps", bits("111111")},
        {"TrgOps", " +100x", "$TrgOps", bits("011001")},
        {"OptFields", "-1", "$OptFlds", bits("1111111111")},
        {"OptFields", "-32768", "$OptFlds", bits("1000000000")},
        {"OptFields", "65535", "$OptFlds", bits("1111111111")},
        {"IntgPd", "-1", "$IntgPd", sim::Value::unsignedInteger(4'294'967'295)},
        {"IntgPd", "-2147483648", "$IntgPd", sim::Value::unsignedInteger(2'147'483'648)},
        {"BufTime", "-1", "$BufTm", sim::Value::unsignedInteger(4'294'967'295)},
        {"BufTime", "-2147483648", "$BufTm", sim::Value::unsignedInteger(2'147'483'648)},
    };
    for (const auto& row : cases) {
        // A map, so that the row's text replaces the default of the same attribute: an element
        // that had an attribute twice would not be well-formed XML.
        std::map<std::string, std::string> settings = {{"TrgOps", "100"}, {"OptFields", "30976"}};
        settings[row.attribute] = row.text;
        LineUnderTest bay;
        bay.description = rig::Description().dataSet(
            "LD0/LLN0$Events", {rig::object("LD0/XCBR1$ST$Pos"), rig::object("LD0/GGIO1$ST$Ind1")});
        // The element is left open here. The loop appends the attributes, and the "/>" behind it
        // closes the element.
        bay.description.body += R"(<CfgReport ReportPref="LD0/LLN0" Reportname="brcbEvents" Buffered="true")"
                                R"( DataSetname="Events")";
        for (const auto& [attribute, text] : settings)
            bay.description.body += " " + attribute + "=\"" + text + '"';
        bay.description.body += "/>";
        // An exception is reported with the row that caused it, and the remaining rows still run.
        EXPECT_NO_THROW(bay.runUntilActive()) << row.attribute << "=\"" << row.text << '"';
        EXPECT_THAT(bay.device.written(std::string("LLN0$BR$brcbEvents01") + row.written), ElementsAre(row.value))
            << row.attribute << "=\"" << row.text << '"';
    }
}

TEST_F(Startup, ForgivesWhatIsOptional)
{
    // Zero octets behind the XML are accepted, whereas a description of nothing but zeros fails
    // the start.
    config.unit.description = description.xml() + std::string(5, '\0');
    config.params.erase("IPaddress");
    config.unit.params.erase("prevRead");
    config.tags = {host::commandTag(rig::Switch, KIV_TYPE_BYTE)};
    EXPECT_TRUE(init());
    EXPECT_TRUE(line->hasFlag(KIV_LINE_ALL_UNIT));
    // The whole log in its order: each missing parameter costs one line between the opening and
    // the closing one, and the start still succeeds.
    EXPECT_THAT(host.logTexts(),
                ElementsAre("Инициализация протокола",
                            "В конфигурации неверно описано или отсутствует ied_addr устройства",
                            "В конфигурации неверно описано или prevRead", "Инициализация прошла успешно"));

    // The same line is initialised a second time, now without a single unit parameter.
    config.unit.params = {};
    EXPECT_TRUE(init());
}

TEST_F(Startup, PutsTheLogDirectlyIntoLogsWhateverTheIedIsCalled)
{
    namespace fs = std::filesystem;
    // The log is named after the IED and the number of the line, here 1. Taken literally, the name
    // "../precious" would lead out of logs to this very file.
    directory.write("precious1.log", "kept");
    // The other two names would need a subdirectory that does not exist, and a file name beyond
    // the 255 octets that Linux file systems usually allow.
    for (const std::string& name : {std::string("../precious"), std::string("a/b"), std::string(300, 'x')}) {
        description.iedName = name;
        ASSERT_TRUE(init());
    }
    EXPECT_EQ(directory.read("precious1.log"), "kept");
    // One file for each of the three names, directly in logs, so no name ended up in the file of
    // another.
    EXPECT_EQ(std::distance(fs::directory_iterator("logs"), fs::directory_iterator()), 3);
}

TEST_F(Startup, NeedsNoLogDirectoryAndMakesNone)
{
    // This removes the directory only if it is empty, and it has to happen before the line starts.
    std::filesystem::remove("logs");
    start();
    EXPECT_THAT(awaitValues(rig::Power, 1), ElementsAre(TagValue::ofDouble(1500)));
    EXPECT_FALSE(std::filesystem::exists("logs"));
}

TEST_F(Startup, TheLastLineThatSucceedsSetsTheInitiateParametersOfAll)
{
    runUntilActive();
    // 20000 is 0x4E20, so the two octets of the value are 4E and 20.
    EXPECT_THAT(proposedPduSize(), ElementsAre(0x80, 2, 20000 >> 8, 20000 & 0xFF));

    // The other line has its own number and host and is destroyed as soon as init returns. What it
    // set for the process outlives it.
    const auto initOther = [&](int pduSize, const std::string& xml) {
        host::LineConfig other = rig::bareLine(2);
        other.params.set("negMMSPduSize", pduSize);
        other.unit.description = xml;
        host::Recorder otherHost;
        return host::Line(other, clock, otherHost).init(host::Library(LIBRARY_FILE));
    };
    EXPECT_TRUE(initOther(0x3000, description.xml()));
    // This start fails on its broken XML, so its 0x4000 must leave no trace. The first line
    // proposes 0x3000 when it connects again, the size given by the last start that succeeded.
    EXPECT_FALSE(initOther(0x4000, "<CfgIed"));
    reconnect();
    EXPECT_THAT(proposedPduSize(), ElementsAre(0x80, 2, 0x30, 0));
}

} // namespace

TEST_F(Startup, ATagThatCannotGetValuesAsWrittenStartsAndIsNamed)
{
    // The second tag has 17 + 6 + 300 = 323 characters, beyond the limit of 254. The first stops
    // at the data object and names no attribute with a value.
    const std::string whole = "LD0/GGIO1$ST$Ind1", longTag = whole + "$stVal" + std::string(300, 'x');
    config.tags.push_back(host::signalTag(whole, KIV_TYPE_BYTE));
    config.tags.push_back(host::signalTag(longTag, KIV_TYPE_BYTE));
    runUntilActive();
    const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr(longTag), HasSubstr("longer than 254"))).Times(1));
    // The blank after the name matters: without it the text would also be found in the line about
    // the long tag, which begins with the same characters.
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr(whole + " "), HasSubstr("data object"))).Times(1));
    EXPECT_THAT(errors, Not(Contains(HasSubstr(rig::Indication + " "))));

    // The two faulty tags must not keep the values from the tag that names the attribute properly.
    device.change("GGIO1$ST$Ind1$stVal", true);
    EXPECT_SOON(!host.values(whole + "$stVal").empty());
}

TEST_F(Startup, NoTwoLinesOfTheProcessWriteOneIedLogWhateverOrderTheyStartIn)
{
    namespace fs = std::filesystem;
    // Gives a line that is not yet initialised. The caller owns it and must keep the recorder
    // alive for as long as the line.
    const auto lineNamed = [&](const std::string& iedName, uint32_t number, host::Recorder& recorder) {
        host::LineConfig other = rig::bareLine(number);
        rig::Description named = description;
        named.iedName = iedName;
        other.unit.description = named.xml();
        return std::make_unique<host::Line>(other, clock, recorder);
    };
    for (const bool shortNameFirst : {true, false}) {
        SCOPED_TRACE(shortNameFirst);
        // Empties the directory, so that the files of the first round are not counted in the
        // second.
        fs::remove_all("logs");
        fs::create_directory("logs");
        // Declared before the lines, so the recorders are destroyed after them.
        host::Recorder firstHost, secondHost;
        // "IED1" with 12 and "IED11" with 2 both make IED112.log. The line that starts first gets
        // that name, and the other has to find a different one.
        const auto first = shortNameFirst ? lineNamed("IED1", 12, firstHost) : lineNamed("IED11", 2, firstHost);
        const auto second = shortNameFirst ? lineNamed("IED11", 2, secondHost) : lineNamed("IED1", 12, secondHost);
        ASSERT_TRUE(first->init(host::Library(LIBRARY_FILE)));
        ASSERT_TRUE(second->init(host::Library(LIBRARY_FILE)));

        std::vector<std::string> files;
        for (const fs::directory_entry& file : fs::directory_iterator("logs"))
            files.push_back(file.path().filename().string());
        ASSERT_EQ(files.size(), 2u);
        // A directory is listed in no fixed order, so the second file is recognised as the one
        // that is not IED112.log.
        const std::string secondFile = files[0] == "IED112.log" ? files[1] : files[0];
        // Only the host of the line that had to give way is told, and the message names the file
        // really used.
        EXPECT_THAT(secondHost.logTexts(KIV_LOG_ERROR), ElementsAre(HasSubstr("logs/" + secondFile)));
        EXPECT_THAT(firstHost.logTexts(KIV_LOG_ERROR), testing::IsEmpty());
        for (const std::string& file : files)
            EXPECT_THAT(directory.read("logs/" + file), HasSubstr("IedNop")) << file;
    }
}

TEST_F(Startup, AnIedLogThatCannotBeWrittenIsToldOnceWithItsReason)
{
    namespace fs = std::filesystem;
    // The first obstacle already fails the opening of the file. With /dev/full the opening
    // succeeds and the writing fails, so both ways to the error are covered.
    const std::pair<std::function<void(const std::string&)>, std::string> cases[] = {
        {[](const std::string& file) { fs::create_directory(file); }, "Is a directory"},
        {[](const std::string& file) { fs::create_symlink("/dev/full", file); }, "No space left on device"},
    };
    for (const auto& [spoil, reason] : cases) {
        LineUnderTest bay;
        const std::string file = "logs/" + bay.description.iedName + "1.log";
        spoil(file);
        bay.runUntilActive();
        // A second connection gives the log more to write, and still the failure may be told only
        // once.
        bay.reconnect();
        EXPECT_THAT(bay.host.logTexts(KIV_LOG_ERROR),
                    ElementsAre(AllOf(HasSubstr("The IED log"), HasSubstr(file), HasSubstr(reason))));
    }
}
