/*
 * Checks the report blocks of an IED: which attribute values they take over, where their defaults
 * are written, and which instances are offered to data sets or listed as free. A test completes
 * the description before create(), and then calls the Fill functions itself, as the later lists
 * build on the earlier ones.
 */
#include "ied/spare/BlockQueries.h"
#include "tests/support/BareIed.h"

using namespace testing;

namespace {

class ReportBlocks : public BareIed {
protected:
    vuRepCtrlRT& createBufferedBlock()
    {
        description.report("LD0/LLN0$BR$b");
        create();
        FillRepLists1(*ied);
        return *ied->BRepList.Objects(0);
    }

    static Names namesOf(const ObjectList<vuRepCtrlRT>& blocks)
    {
        Names names;
        for (const vuRepCtrlRT* block : blocks)
            names.push_back(GetLastVar(block->GetFullRTName()));
        return names;
    }
};

} // namespace

TEST_F(ReportBlocks, TheMirrorTakesOnlyValuesOfAFittingLength)
{
    vuRepCtrlRT& block = createBufferedBlock();
    double now = 0;
    // The time goes up by one with each value, taken or not, so a stored time tells which value it
    // came with.
    const auto mirror = [&](const char* attribute, std::initializer_list<std::string_view> values) {
        for (const std::string_view octets : values) {
            MyBufValueC value;
            value.StoreString(octets);
            block.Mirror(attribute, value, ++now);
        }
    };
    mirror("entryid", {"12345678", "too long to fit"});
    EXPECT_EQ(block.EntryID.back(), '8');
    // The eight octets came at time 1; the 15 octets at time 2 changed neither the value nor its
    // time.
    EXPECT_EQ(block.EntryIDTime, 1);
    mirror("ResvTms", {"\x07", "\x01\x02\x03\x04", ""});
    EXPECT_EQ(block.ResvTms, 7);
    mirror("SqNum", {"\x01\x02\x03\x04"});
    // A longer value is not refused here: the first two octets count, low one first, so 01 02
    // gives 0x0201.
    EXPECT_EQ(block.SqNum, 0x0201);
    mirror("OptFields", {"\x7c\x80", "\x01"});
    EXPECT_THAT(block.OptFlds, ElementsAre(0x7c, 0x80));
    mirror("TrgOp", {"\x44", "\x01\x02"});
    EXPECT_EQ(block.TrgOps, 0x44);
    mirror("RptID", {"id", ""});
    // An empty RptID is taken, unlike an empty ResvTms, and the block then goes by its full name.
    EXPECT_EQ(block.GetRepID(), block.GetFullRTName());
}

TEST_F(ReportBlocks, TheDefaultsReachTheBlocksOwnVariables)
{
    vuRepCtrlRT& block = createBufferedBlock();
    variable("LLN0$BR$b01");
    const MyBufValueC& period = variable("LLN0$BR$b01$IntgPd");
    // This name merely begins with that of block b01, so a search by prefix alone would write a
    // default into it.
    const MyBufValueC& neighbour = variable("LLN0$BR$b011$BufTm");
    ASSERT_EQ(block.BindRep(*ied, block.GetFullRTName()), 0);
    block.SetDefValue(*ied);
    EXPECT_EQ(period.Tostring(), "10800");
    EXPECT_FALSE(neighbour.HasValue());
}

TEST_F(ReportBlocks, RecordsOfOneNameOfferItsInstancesToEachOfTheirSets)
{
    // Two records share the name b, one for each set, and each allows two instances; neither set
    // may take b01 and b02 away from the other.
    for (const std::string set : {"A", "B"})
        description.dataSet("LD0/LLN0$" + set, {rig::object("LD0/X")}).report("LD0/LLN0$BR$b", set, R"(Repmax="2")");
    create({"LD0/X$stVal"});
    FillRepLists1(*ied);
    ied->FillRepInstList();
    ASSERT_EQ(ied->PdfDSList.Count(), 2);
    for (const vuDataSetRT* set : ied->PdfDSList)
        EXPECT_THAT(namesOf(set->RepInstList), ElementsAre("b01", "b02")) << set->Name;
}

TEST_F(ReportBlocks, AStoredModelOffersItsFreeBlocksFromTheLastRecordOn)
{
    description.report("LD0/LLN0$RP$a").report("LD0/LLN0$RP$b");
    description.body += R"(<shortIED><shortLD name="IED1LD0"><shortRep name="LLN0$RP$a01"/>
        <shortRep name="LLN0$RP$b01"/><shortRep name="LLN0$RP$b02"/></shortLD></shortIED>)";
    create();
    ied->Config.parseShortIED();
    ied->PrevRead = true;
    EXPECT_EQ(ied->FillRepList_PrevRead(), 1);
    ied->FillFreeRepLists();
    // The records come last first, b before a, but the instances of one record stay in rising
    // order.
    EXPECT_THAT(namesOf(ied->FreeURepList), ElementsAre("b01", "b02", "a01"));
}
