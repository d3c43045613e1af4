/*
 * Checks a tree of named nodes and the table of class parents. The fixture links five nodes into
 * one object: AnIn holds q, mag and t, and mag holds f. Searches go down by a path of names, along
 * siblings, or upwards to the nearest quality and time.
 */
#include "core/spare/NameTree.h"
#include "core/UList.h"
#include "core/UnitTabTypes.h"

#include <gtest/gtest.h>

namespace {

struct NameTree : testing::Test {
    NameTree()
    {
        link(object, {&q, &mag, &t});
        link(mag, {&f});
    }

    static void link(myNode& parent, std::initializer_list<myNode*> children)
    {
        // Each child is linked to its parent and both neighbours, and the first one is also
        // entered in the parent.
        myNode* previous = nullptr;
        for (myNode* child : children) {
            child->parent = &parent;
            child->previous = previous;
            (previous ? previous->next : parent.firstChild) = child;
            previous = child;
        }
    }

    // The links are plain pointers, so the nodes live in the fixture as long as the test does.
    myNode object{"AnIn"}, q{"q"}, mag{"mag"}, f{"f"}, t{"t"};
};

} // namespace

TEST_F(NameTree, FindsNodes)
{
    EXPECT_EQ(object.FindNodeByLongName("anin$MAG$f", '$'), &f);
    EXPECT_EQ(object.FindNodeByLongName("AnIn$i$f", '$'), nullptr);
    myNode* last = nullptr;
    // This search respects case, unlike the one by path. It runs from q along the siblings and
    // reports the last one reached.
    EXPECT_FALSE(q.FindNodeByNameL("MAG", last));
    EXPECT_EQ(last, &t);

    myNode *tNode = nullptr, *qNode = nullptr;
    bool tFound = false, qFound = false;
    // f has no q or t beside it, so the ones beside its parent mag are taken.
    EXPECT_TRUE(FindQTNode(&f, tNode, qNode, tFound, qFound));
    EXPECT_EQ(tNode, &t);
    EXPECT_EQ(qNode, &q);
}

TEST_F(NameTree, ListsNamesAndLeaves)
{
    StringList names;
    object.ToList("MX", names);
    EXPECT_EQ(names.Count(), 5);
    // A node comes before its children, so f follows mag and precedes t.
    EXPECT_EQ(names.Strings(3), "MX$AnIn$mag$f");

    List leaves;
    GetListDAI(&mag, leaves, 0);
    EXPECT_EQ(leaves.Count(), 1);
    // The leaves are added to those already in the list: f from before, then q, f and t.
    GetListDAI(&object, leaves, 0);
    EXPECT_EQ(leaves.Count(), 4);
}

TEST(ClassTable, FollowsTheChainOfParents)
{
    EXPECT_TRUE(InheritFrom(33, "tBaseElement"));
    // Row 33 is tLN0 itself, and a class does not count as its own ancestor.
    EXPECT_FALSE(InheritFrom(33, "tLN0"));
    EXPECT_FALSE(InheritFrom(87, "tVUBaseObject"));
    EXPECT_EQ(DebugGetHierachial(33, "tLN0"), "tLN0;tAnyLN;tUnNaming;tBaseElement;tVUBaseObject");
    EXPECT_EQ(DebugGetHierachial(33, "tLN"), "Error in ClassTable OR in Class Param");
}
