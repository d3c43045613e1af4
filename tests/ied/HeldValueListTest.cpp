#include "ied/HeldValueList.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The list only compares its holders, so these stand for a block and a polled set.
alignas(8) const char blockPlace = 0, setPlace = 0;
const auto* const block = reinterpret_cast<const vuRepCtrlRT*>(&blockPlace);
const auto* const set = reinterpret_cast<const vuDataSetRT*>(&setPlace);

ModelVariable variable(int device, int item, const std::string& name)
{
    return {{device, item}, name};
}

} // namespace

TEST(HeldValueList, AStoreReleasesWhatIsHeldOfTheSameNameOfAComponentOrOfAParentOnly)
{
    struct Case {
        ModelVariable stored;
        bool releases;
    };
    const Case cases[] = {
        {variable(0, 9, "MMXU1$MX$A$phsA$cVal"), true}, // The same name elsewhere in the list, with the same buffer.
        {variable(0, 1, "MMXU1$MX$A$phsA"), true},      // Its parent.
        {variable(0, 0, "MMXU1"), true},                // Its logical node.
        {variable(0, 4, "MMXU1$MX$A$phsA$cVal$mag$f"), true}, // A component.
        {variable(0, 6, "MMXU1$MX$A$phsA$q"), false},         // Where its quality comes from.
        {variable(0, 7, "MMXU1$MX$A$phsAB"), false},          // A name that merely begins with its parent's.
        {variable(0, 8, "MMXU1$MX$A$phsA$cValue"), false},
        {variable(1, 3, "MMXU1$MX$A$phsA$cVal"), false}, // Another logical device.
    };
    for (const Case& c : cases) {
        HeldValueList held;
        held.hold(block, {variable(0, 3, "MMXU1$MX$A$phsA$cVal")}, 1);
        EXPECT_EQ(held.holdsAnyOf(block, {c.stored}), c.releases) << c.stored.name;
        EXPECT_EQ(held.takeOverlapping({c.stored}).size(), c.releases ? 1u : 0u) << c.stored.name;
        EXPECT_EQ(held.empty(), c.releases) << c.stored.name;
    }
}

TEST(HeldValueList, GivesEachValueOnceInTheOrderHeldAndCountsOnlyHoldersThatHoldSomething)
{
    HeldValueList held;
    held.hold(block, {}, 5);
    EXPECT_TRUE(held.empty()) << "A holder without values is no holder";

    held.hold(block, {variable(0, 1, "A"), variable(0, 2, "B")}, 5);
    held.hold(set, {variable(0, 3, "C")}, 7);
    held.hold(block, {variable(0, 4, "D")}, 6);
    held.hold(set, {}, 8);
    EXPECT_EQ(held.nextDeadline(), 6) << "A later segment or answer moves the deadline of what its holder holds";

    EXPECT_THAT(held.takeOverlapping({variable(0, 2, "B")}), ElementsAre(TwoInt{0, 2}));
    EXPECT_THAT(held.takeDue(7), ElementsAre(TwoInt{0, 1}, TwoInt{0, 4}));
    EXPECT_FALSE(held.holds(block));
    EXPECT_THAT(held.takeDue(7), IsEmpty());
    EXPECT_EQ(held.nextDeadline(), 8);
    held.dropPolls();
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(held.nextDeadline(), std::nullopt);
}
