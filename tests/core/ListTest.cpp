/*
 * Checks the lists of texts, of owned objects and of plain pointers. A text list either keeps the
 * order of insertion with duplicates or, once sorted, byte order without new ones. Its index must
 * follow each edit, so the tests look texts up again after changing positions. The owning list
 * adds the lifetime of the objects, which is counted through a shared pointer.
 */
#include "core/ObjectList.h"
#include "core/UList.h"

#include <gmock/gmock.h>

#include <sstream>

using testing::ElementsAre;

namespace {

StringList listOf(std::initializer_list<const char*> texts)
{
    StringList list;
    for (const char* text : texts)
        list.AddString(text);
    return list;
}

/// The texts in list order, each of which the index must find.
std::vector<std::string> textsOf(const StringList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) {
        texts.push_back(list.Strings(i));
        // With duplicates the index may lead to another position, so the texts are compared and
        // not the positions.
        EXPECT_EQ(list.Strings(list.IndexOf(texts.back())), texts.back());
    }
    return texts;
}

// Has no definition, so the lists below are compiled with an incomplete type.
struct Declared;

} // namespace

TEST(StringList, AnUnsortedListKeepsOrderAndDuplicates)
{
    const StringList list = listOf({"x", "beta", "x", "a"});
    EXPECT_THAT(textsOf(list), ElementsAre("x", "beta", "x", "a"));
    EXPECT_EQ(list.IndexOf("x"), 0);
    EXPECT_EQ(list.IndexOf("b"), -1);
    // Position 0 lies before the start and is passed over.
    EXPECT_EQ(list.IndexOfAfterPos(1, "x"), 2);
    EXPECT_EQ(list.IndexOfAfterPos(-1, "x"), -1);
    EXPECT_EQ(list.IndexOfAfterPosPartialKey(0, "et"), 1);
    EXPECT_EQ(list.IndexOfAfterPosPartialKey(4, ""), -1);
    EXPECT_EQ(list.Strings(4), "");
    EXPECT_EQ(list.Objects(-1), nullptr);
}

TEST(StringList, ASortedListKeepsByteOrderAndRefusesDuplicates)
{
    // These two bytes are one letter in UTF-8. They sort last because bytes compare as unsigned;
    // as signed numbers they would come first.
    StringList list = listOf({"\xD0\xAF", "a", "B", "A"});
    list.Sorted(true);
    EXPECT_EQ(list.AddString("A"), -1);
    EXPECT_EQ(list.AddString("AB"), 1);
    EXPECT_THAT(textsOf(list), ElementsAre("A", "AB", "B", "a", "\xD0\xAF"));
    list.Sorted(false);
    // The order stays as it was after sorting ends, but a new text goes to the end and may be a
    // duplicate.
    EXPECT_EQ(list.AddString("A"), 5);
    EXPECT_EQ(list.IndexOf("B"), 2);
}

TEST(StringList, HoldsAHundredThousandEqualOrDescendingTexts)
{
    constexpr int half = 50000;
    StringList list;
    for (int i = 0; i < half; ++i) {
        list.AddString("same");
        list.AddString(std::to_string(999999 - i));
    }
    EXPECT_EQ(list.Capacity(), 2 * half);
    // Sorting keeps the duplicates that are already there. Digits come before letters, so the
    // 50000 numbers take the positions 0 to 49999 and the first "same" is at 50000.
    list.Sorted(true);
    EXPECT_EQ(list.IndexOf("same"), half);
    list.AddString("z");
    // The list was exactly full, and one more text makes it grow by a step of 50.
    EXPECT_EQ(list.Capacity(), 2 * half + 50);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 50);
    EXPECT_TRUE(list.IsSorted());
}

TEST(StringList, EveryTextIsStillFoundAfterEditing)
{
    StringList list = listOf({"a", "b", "c"});
    list.Sorted(true);
    // Exchange breaks the order of a sorted list, so a lookup that relied on order alone would
    // miss texts from here on.
    list.Exchange(0, 2);
    EXPECT_THAT(textsOf(list), ElementsAre("c", "b", "a"));
    EXPECT_EQ(list.Insert(1, "d"), 2);
    // A target beyond the end means the last position.
    list.Move(0, 99);
    EXPECT_THAT(textsOf(list), ElementsAre("d", "b", "a", "c"));
    // The end is exclusive: the texts at 1 and 2 become y and x, and w is not used.
    EXPECT_EQ(list.ChStrings(1, 3, listOf({"y", "x", "w"})), 0);
    EXPECT_EQ(list.ChStrings(1, 4, list), -1);
    EXPECT_EQ(list.Delete(0), 4);
    // The list is its own source, so it must stop at its old count: three texts become six.
    list.AddStrings(list);
    EXPECT_EQ(list.ChString(0, "e"), 0);
    StringList copy = listOf({"old"});
    copy.Assign(list);
    list.Clear();
    EXPECT_THAT(textsOf(copy), ElementsAre("e", "x", "c", "y", "x", "c"));
}

TEST(StringList, ReadsAndWritesLines)
{
    StringList list;
    // Loading skips empty lines and drops the \r. A line of more than 499 characters is cut there
    // and ends the loading, so "lost" never arrives.
    std::istringstream input("a\r\n\r\nb\r\n" + std::string(600, 'x') + "\nlost\n");
    list.LoadFromFile(input);
    // This adds to the list, keeps the empty line and trims the blanks around d.
    stdstr2StringList("c\r\n\r\n d ", list);
    std::ostringstream output;
    list.SaveToFile(output);
    EXPECT_EQ(output.str(), "a\nb\n" + std::string(499, 'x') + "\nc\n\nd\n");
}

TEST(OwningList, DestroysEachObjectThatItDropsOrRefuses)
{
    const auto token = std::make_shared<int>();
    const auto holder = [&] { return std::make_unique<std::shared_ptr<int>>(token); };
    // Each holder keeps one reference, and the token itself is the one subtracted.
    const auto alive = [&] { return token.use_count() - 1; };
    OwningList<std::shared_ptr<int>> list;
    list.Sorted(true);
    list.AddObject("b", holder());
    list.AddObject("a", nullptr);
    list.AddObject("c", holder());
    // The list has taken over the object by now, so it must destroy it when it refuses the
    // duplicate name.
    EXPECT_EQ(list.AddObject("b", holder()), -1);
    // The former object of b is destroyed when the new one takes its place.
    EXPECT_EQ(list.AddObjToString(holder(), 1), 1);
    EXPECT_EQ(alive(), 2);
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(nullptr, list.ObjectOf("b"), list.ObjectOf("c")));
    list.Delete(2);
    EXPECT_EQ(alive(), 1);
    // A move hands the objects over without destroying or copying them.
    auto moved = std::move(list);
    EXPECT_EQ(alive(), 1);
    moved = {};
    EXPECT_EQ(alive(), 0);
}

TEST(OwningList, NeedsOnlyADeclarationOfItsType)
{
    EXPECT_EQ(OwningList<Declared>().ObjectOf("absent"), nullptr);
    EXPECT_EQ(ObjectList<const Declared>().Objects(0), nullptr);
}

TEST(List, FindsPointersBeforeAndAfterSorting)
{
    int things[4];
    List list;
    for (const int i : {3, 0, 2, 0})
        list.Add(&things[i]);
    EXPECT_EQ(list.IndexOf(&things[2]), 2);
    // A pointer that is absent changes nothing and the count of 4 comes back; the next call
    // removes the first of two equal pointers and leaves 3.
    EXPECT_EQ(list.Remove(&things[1]), 4);
    EXPECT_EQ(list.Remove(&things[0]), 3);
    EXPECT_EQ(list.IndexOf(&things[0]), 2);
    // The order is that of the addresses, which rise with the index in an array, so the positions
    // below are known.
    list.Sort();
    EXPECT_EQ(list.Add(&things[1]), 1);
    EXPECT_EQ(list.IndexOf(&things[3]), 3);
    EXPECT_EQ(list.Items(4), nullptr);
    EXPECT_STREQ(GetIdent(1), "    ");
    EXPECT_STREQ(GetIdent(11), " ");
}
