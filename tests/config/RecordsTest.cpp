/*
 * Builds IED records from small XML descriptions and checks what reaches their fields, lists and
 * texts. An attribute name picks a field, and the type of that field decides how the text is
 * converted. Two rules apply to a number that is too large: a field that stays in the program
 * keeps the low bits, while one that is written to the device makes the whole description fail.
 * The later tests go on to report names, service capabilities, signal masks and tag numbers, some
 * of them filling fields directly instead of through XML.
 */
#include "config/spare/DataSetServiceInfo.h"
#include "core/FormatText.h"
#include "tests/config/Descriptions.h"

#include <gmock/gmock.h>

using namespace testing;

TEST(Attributes, AreMatchedInAnyCaseAndConvertedByType)
{
    const auto ied = iedOf(R"(<CfgIed IEDNAME="Ied1" port=" +103x" IdIed="0x66" CfgNumber="one" TrgOps6="300"
                                      OptFields10="-1" BufTm="4000000000" IntgPd="" CheckNamPlt="yes" unknown="1"/>)");
    EXPECT_EQ(ied->IedName, "Ied1");
    EXPECT_EQ(ied->Port, 103) << "A number ends where its digits do";
    EXPECT_EQ(ied->IdIed, 0);
    EXPECT_EQ(ied->CfgNumber, 0u);
    // The field is one byte wide, so 300 becomes 300 - 256 = 44.
    EXPECT_EQ(ied->TrgOps6, 44);
    EXPECT_EQ(ied->OptFields10, 65535);
    EXPECT_EQ(ied->BufTm, 4000000000u);
    EXPECT_EQ(ied->IntgPd, 0u);
    EXPECT_FALSE(ied->CheckNamPlt);
    // A child list is filled from child elements, so its name is refused as an attribute.
    EXPECT_FALSE(ied->SetAttFromStr("CfgLDList", "1"));
}

TEST(Attributes, ANumberIsReadFromItsLeadingDecimalDigits)
{
    // Blanks, tabs and line ends may come first, then at most one sign, then ASCII digits up to
    // the first other character. Without a digit in that place the number is 0. A no-break space
    // (160) does not count as a blank, nor a full-width seven (65303) as a digit.
    const struct {
        const char* text; ///< As it stands in the XML.
        int32_t number;
    } cases[] = {
        {"7", 7},       {"  7", 7},      {"&#9;&#10;&#13; 7", 7},
        {"+7", 7},      {" +7", 7},      {"-7", -7},
        {" -07", -7},   {"007", 7},      {"7x", 7},
        {"7 8", 7},     {"1.9", 1},      {"1e3", 1},
        {"0x10", 0},    {"", 0},         {" ", 0},
        {"x7", 0},      {"+", 0},        {"-", 0},
        {"+-7", 0},     {"- 7", 0},      {"++7", 0},
        {"&#160;7", 0}, {"&#65303;", 0},
    };
    for (const auto& row : cases) {
        // The same for a number that keeps its low bits and for one that is written to the device.
        const auto ied = iedOf(formatText("<CfgIed IdIed='%s'><CfgReport IntgPd='%s'/></CfgIed>", row.text, row.text));
        EXPECT_EQ(ied->IdIed, row.number) << '"' << row.text << '"';
        // The field is unsigned, so -7 is expected as 4294967296 - 7 = 4294967289.
        EXPECT_EQ(ied->CfgReportList.Objects(0)->IntgPd, static_cast<uint32_t>(row.number)) << '"' << row.text << '"';
    }
    // Beyond 64 bits, the largest or smallest number of 64 bits, of which a field keeps the low bits.
    EXPECT_EQ(iedOf("<CfgIed IdIed='99999999999999999999'/>")->IdIed, -1);
    // The smallest 64-bit number has its highest bit alone set, so its low 32 bits are 0; the
    // largest has them all set, which reads as -1 above.
    EXPECT_EQ(iedOf("<CfgIed IdIed='-99999999999999999999'/>")->IdIed, 0);
}

TEST(Attributes, ANumberThatIsNotWrittenToTheDeviceKeepsItsLowBits)
{
    // Each value lies outside its field or close to a limit of it, so that a conversion that
    // clamps or fails would show. The width of the field decides what is left: 65537 in 16 bits
    // gives 1, and 4294967396 in 32 bits gives 4294967396 - 4294967296 = 100.
    const auto ied = iedOf(R"(<CfgIed Port="2147483648" IdIed=" 2147483649x" CfgNumber="99999999999999999999"
            TrgOps6="256" OptFields10="65537" BufTm="4294967396" IntgPd="-1">
        <CfgDataSet TrgOps6="-2" OptFields10="-65535" BufTm="-1" IntgPd="3000000000" poolTm="4294967396">
            <CfgSigInPredDS><CfgSigDAElem IdxDump="-2147483649.5"/></CfgSigInPredDS></CfgDataSet>
        <CfgClDS TrgOps6="300" OptFields10="-1" BufTm="4000000000" IntgPd="-3000000000" TypeScope="258" PoolTm="-1"/>
        <CfgReport IdRep="4294967297" Repmax="4294967298" confRev="-2147483649" PoolTm="2147483648"/>
        <Services><DynDataSet max="4294967304" maxAttributes="-1"/></Services></CfgIed>)");
    EXPECT_EQ(ied->Port, INT32_MIN);
    EXPECT_EQ(ied->IdIed, -2147483647);
    EXPECT_EQ(ied->CfgNumber, UINT32_MAX) << "The largest number that there is, cut to 32 bits";
    EXPECT_EQ(ied->TrgOps6, 0);
    EXPECT_EQ(ied->OptFields10, 1);
    EXPECT_EQ(ied->BufTm, 100u);
    EXPECT_EQ(ied->IntgPd, UINT32_MAX);

    const vuTabDataSet& set = *ied->CfgDataSetList.Objects(0);
    EXPECT_EQ(set.TrgOps6, 254);
    EXPECT_EQ(set.OptFields10, 1);
    EXPECT_EQ(set.BufTm, UINT32_MAX);
    EXPECT_EQ(set.IntgPd, 3000000000u);
    EXPECT_EQ(set.poolTm, 100);
    // The digits end at the point, and the low 32 bits of -2147483649 are 0x7FFFFFFF.
    EXPECT_EQ(set.CfgSigInPredDSList.Objects(0)->Elements.Objects(0)->IdxDump, INT32_MAX);

    const vuTabCl_DS& userSet = *ied->CfgClDSList.Objects(0);
    EXPECT_EQ(userSet.TrgOps6, 44);
    EXPECT_EQ(userSet.OptFields10, 65535);
    EXPECT_EQ(userSet.BufTm, 4000000000u);
    // A negative number wraps upwards: 4294967296 - 3000000000 = 1294967296.
    EXPECT_EQ(userSet.IntgPd, 1294967296u);
    EXPECT_EQ(userSet.TypeScope, 2);
    EXPECT_EQ(userSet.PoolTm, UINT32_MAX);

    const vuSelRepByIdIed& report = *ied->CfgReportList.Objects(0);
    EXPECT_EQ(report.IdRep, 1);
    EXPECT_EQ(report.Repmax, 2);
    EXPECT_EQ(report.confRev, INT32_MAX);
    EXPECT_EQ(report.PoolTm, INT32_MIN);

    ConfDSinfo info;
    // 4294967304 - 4294967296 = 8, while -1 fills a field of 16 bits.
    EXPECT_THAT(GetDataSetServiceInfoNew(*ied, info), HasSubstr("max=8\r\n     DynDataSet: MaxAttributes=65535\r\n"));
}

TEST(Attributes, ANumberThatItsFieldCannotHoldRefusesTheWholeDescription)
{
    // A field written to the device takes what fits its width either as signed or as unsigned, so
    // one byte takes -128 to 255. Most rows lie one step outside such a range.
    const struct {
        const char* attribute;
        const char* text;
    } cases[] = {
        {"IntgPd", "4294967396"},  {"IntgPd", "-2147483649"},  {"IntgPd", "99999999999999999999"},
        {"BufTime", "4294967296"}, {"BufTime", "-2147483649"}, {"TrgOps", "256"},
        {"TrgOps", "-129"},        {"OptFields", "65536"},     {"OptFields", "-32769"},
    };
    for (const auto& row : cases) {
        const std::string element = formatText("<CfgReport %s='%s'/>", row.attribute, row.text);
        const IedDescription description = parseIedDescription("<CfgIed>" + element + "</CfgIed>");
        EXPECT_FALSE(description.ied) << element;
        // The message has to lead the user to the spot, so it names the attribute, the element,
        // the refused text and the place.
        EXPECT_THAT(description.error, AllOf(HasSubstr(formatText("%s of CfgReport", row.attribute)),
                                             HasSubstr(formatText("\"%s\"", row.text)), HasSubstr("(row 1, column ")))
            << element;
    }
    // Rows and columns count from 1, and the column is that of the attribute name: two blanks, the
    // ten characters of <CfgReport and one more blank put TrgOps at 14.
    EXPECT_THAT(parseIedDescription("<CfgIed>\n  <CfgReport TrgOps='300'/>\n</CfgIed>").error,
                AllOf(HasSubstr("from -128 to 255"), EndsWith("(row 2, column 14)")));
}

TEST(Attributes, ANumberThatTheDeviceTakesIsKeptWhole)
{
    const auto ied = iedWith(R"(<CfgReport IntgPd="4294967295" BufTime="3000000000" TrgOps="255" OptFields="65535"/>)");
    const vuSelRepByIdIed& report = *ied->CfgReportList.Objects(0);
    EXPECT_EQ(report.IntgPd, UINT32_MAX);
    EXPECT_EQ(report.BufTime, 3000000000u);
    EXPECT_EQ(report.TrgOps, 255);
    EXPECT_EQ(report.OptFields, 65535);

    // Read as signed, the same bits: -1 is all ones, the lowest number the highest bit alone.
    for (const auto& [attributes, period, bufferTime, triggers, options] : {
             std::tuple{R"(IntgPd="-1" BufTime="-2147483648" TrgOps="-128" OptFields="-1")", UINT32_MAX, 0x80000000u,
                        0x80, 0xffff},
             std::tuple{R"(IntgPd="-2147483648" BufTime="-1" TrgOps="-1" OptFields="-32768")", 0x80000000u, UINT32_MAX,
                        0xff, 0x8000},
         }) {
        const auto signedIed = iedWith(std::string("<CfgReport ") + attributes + "/>");
        const vuSelRepByIdIed& signedReport = *signedIed->CfgReportList.Objects(0);
        EXPECT_EQ(signedReport.IntgPd, period) << attributes;
        EXPECT_EQ(signedReport.BufTime, bufferTime) << attributes;
        EXPECT_EQ(signedReport.TrgOps, triggers) << attributes;
        EXPECT_EQ(signedReport.OptFields, options) << attributes;
    }
}

TEST(Attributes, InfoShowsThemUpperCasedWithoutTheChildLists)
{
    const auto ied = iedWith("<CfgLD LDname='LD0' IdLD='4'>note</CfgLD>");
    EXPECT_EQ(ied->CfgLDList.Objects(0)->GetInfo(), "   ClassName is  vuTabLD\r\n      IDLD = 4\r\n      IDIED = 0\r\n"
                                                    "      LDNAME = LD0\r\n\r\n Text : note\r\n");
    // The text shows the field as signed, so the largest unsigned number is printed as -1.
    ied->IntgPd = UINT32_MAX;
    EXPECT_THAT(ied->GetInfo(), HasSubstr("      INTGPD = -1\r\n      CHECKNAMPLT = true\r\n&&&&&&&  LDList:"));

    std::vector<int> listRows;
    // The record itself remembers the position of this walk, so GetFirstList has to come before
    // GetNextList. A negative row ends the walk.
    for (int row = ied->GetFirstList(); row >= 0; row = ied->GetNextList())
        listRows.push_back(row);
    EXPECT_THAT(listRows, ElementsAre(24, 25, 26, 27, 28, 29, 30, 31));
}

TEST(ReportRecord, NamesItsInstances)
{
    // An instance name is made of the prefix, BR for a buffered report, the report name and the
    // instance number in two digits. Instances count from 1 to Repmax, here 10.
    vuSelRepByIdIed report;
    report.ReportPref = "LD0/LLN0";
    report.Reportname = "brcbA";
    report.Buffered = true;
    report.Repmax = 10;
    EXPECT_EQ(report.GetBaseRepName(), "LD0/LLN0$BR$brcbA");
    EXPECT_EQ(report.GetRepItem(9), "LLN0$BR$brcbA09");
    EXPECT_EQ(report.GetRepFullName(10), "LD0/LLN0$BR$brcbA10");
    // Numbers just outside the range give empty names; the sum is empty if both parts are.
    EXPECT_EQ(report.GetRepFullName(0) + report.GetRepFullName(11), "");

    // Without a slash the prefix cannot be split into domain and node, and the full name fails
    // with them.
    report.ReportPref = "LLN0";
    EXPECT_EQ(report.GetRepDomain() + report.GetRepLN() + report.GetRepFullName(1), "");
}

TEST(ReportRecord, NeighboursOfTheSameNodeAndDataSetAreFoundFromASample)
{
    // Reports b, d and a share node 1 and data set D. Report c is passed over for its other data
    // set, while f is not found although it matches, because e of node 2 lies in between.
    const auto ied = iedWith(R"(<CfgReport Reportname="a" IdLN="1" DataSetname="D"/>
        <CfgReport Reportname="b" IdLN="1" DataSetname="D"/> <CfgReport Reportname="c" IdLN="1" DataSetname="E"/>
        <CfgReport Reportname="d" IdLN="1" DataSetname="D"/> <CfgReport Reportname="e" IdLN="2" DataSetname="D"/>
        <CfgReport Reportname="f" IdLN="1" DataSetname="D"/>)");
    const auto& reports = ied->CfgReportList;
    std::vector<vuSelRepByIdIed*> found;
    EXPECT_EQ(ied->GetCfgRepListBySample("$RP$b", found), 3);
    // A sample that matches no report gives 0 and leaves the earlier results in the vector.
    EXPECT_EQ(ied->GetCfgRepListBySample("$RP$z", found), 0);
    // The sample itself comes first, then its later neighbours, then the earlier ones.
    EXPECT_THAT(found, ElementsAre(reports.Objects(1), reports.Objects(3), reports.Objects(0)));
}

TEST(Services, CapabilitiesAreDecodedByKind)
{
    // The second Services element takes the place of the first, so GOOSE is gone. Unknown elements
    // and comments are skipped. Within ReportSettings case counts for names as well as values:
    // RPTID and the value dyn both leave their setting at Fix, whereas MAX is still understood in
    // DynDataSet.
    const auto ied = iedWith(R"(<Services><GOOSE/></Services><Services>
        <DynDataSet MAX="8" maxAttributes="100"/> <Unknown/> <!--GSSE--> <FileHandling/>
        <ReportSettings datSet="Dyn" intgPd="Conf" RPTID="Dyn" bufTime="dyn" trgOps="Dyn"/>
        <SettingGroups><SGEdit/><Other/><ConfSG/></SettingGroups></Services>)");
    const vuServices& services = *ied->Services;
    // ASSERT stops the test here if a service is missing, since the pointers to the services are
    // used below without a check.
    ASSERT_THAT(keysOf(services.ServiceList),
                ElementsAre("DynDataSet", "FileHandling", "ReportSettings", "SettingGroups"));
    EXPECT_TRUE(isDyn(services.ReportSettings()->datSet));
    EXPECT_FALSE(isDyn(services.ReportSettings()->intgPd));
    // Comul holds settings of its own, which the attribute datSet does not change.
    EXPECT_EQ(services.ReportSettings()->Comul.datSet, SettingFix);
    // The cast to a reference throws std::bad_cast if the service has another type, which fails
    // the test.
    EXPECT_THAT(keysOf(dynamic_cast<vuSettingGroups&>(*services.GetServiceByName("SettingGroups")).ServiceList),
                ElementsAre("SGEdit", "ConfSG"));

    ConfDSinfo info;
    EXPECT_THAT(GetDataSetServiceInfoNew(*ied, info),
                EndsWith("max=8\r\n     DynDataSet: MaxAttributes=100\r\n  Report Settings : \r\n"
                         "  cbName =  Fix , datSet= Dyn \r\n  rptID =  Fix , optFields= Fix \r\n"
                         "  bufTime =  Fix , trgOps= Dyn \r\n  intgPd =  Conf \r\n"));
    EXPECT_THAT(GetDataSetServiceInfoNew(*iedWith(""), info), EndsWith("Service DynDataSet is not accessible"));
}

TEST(Signals, MasksAreSearchedAndTurnedIntoBits)
{
    const auto ied = iedWith("<CfgDataSet/>");
    // A number above 255 is left out and reading goes on, so the first mask gives 1 and 255. Text
    // that is no number, or a negative number, ends the mask: the second gives just 2 and the
    // third just 4.
    for (const auto& [numbers, names] : {std::pair{"1;256;255", "Meas;"}, {"2;x;3", ""}, {"4;-1;5", "Meas;"}}) {
        auto signal = std::make_unique<vuTabSignal>(ied.get());
        signal->sDataSetMask = numbers;
        signal->sUserDataSetMask = names;
        ied->CfgSignalList.AddObject("", std::move(signal));
    }
    ied->FillPdefDSBitSet();
    std::vector<int> bits;
    // GetOneAfter looks behind the given bit, so -1 starts the search at bit 0, and a negative
    // result ends it.
    for (int bit = -1; (bit = ied->PdefDSBitSet.GetOneAfter(bit)) >= 0;)
        bits.push_back(bit);
    EXPECT_THAT(bits, ElementsAre(1, 2, 4, 255));
    EXPECT_EQ(GetRefCountByUserMask(*ied, 0, "Meas"), 1);
    // Two signals carry Meas. The answer is 1 with 0 as the second argument and 2 with 1, and
    // blanks around the name do not matter.
    EXPECT_EQ(GetRefCountByUserMask(*ied, 1, " Meas "), 2);
    EXPECT_EQ(ied->CfgSignalList.Objects(0)->GetFieldByName("sDataSetMask"), "(1);(256);");
}

TEST(Signals, AreFoundByTagNumber)
{
    // Each pair holds an id and its tag number. FindTagNum needs the pairs in the order of their
    // tags, so they are sorted first: 3, 5 and 9 then lead to the ids 1, 2 and 0. The tags that
    // are missing lie below, between and above these.
    std::vector<TwoIntQ> index{{0, 9}, {1, 3}, {2, 5}};
    sortByTagNum(index);
    for (const auto& [tagNum, id] : {std::pair{3, 1}, {5, 2}, {9, 0}, {2, -1}, {4, -1}, {10, -1}})
        EXPECT_EQ(FindTagNum(index, tagNum), id) << tagNum;
    EXPECT_EQ(FindTagNum({}, 3), -1);
}
