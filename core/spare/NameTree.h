#pragma once

#include <string>
#include <string_view>

class List;
class StringList;

/// A node of a tree of names. Whoever builds the tree owns and links the nodes.
struct myNode {
    std::string name;
    void* object = nullptr;
    myNode* parent = nullptr;
    myNode* firstChild = nullptr;
    myNode* previous = nullptr;
    myNode* next = nullptr;

    /// Searches this node and its next siblings depth first, without regard to case. The flag changes nothing.
    myNode* FindNodeByName(std::string_view sought, bool flag = false);
    /// Searches this node and its next siblings only, for the exact name; without a match, node is the last of them.
    bool FindNodeByNameL(std::string_view sought, myNode*& node);
    /// Finds each part of the long name from the node of the part before it.
    myNode* FindNodeByLongName(std::string_view longName, char separator);
    /// Lists the full names and objects of this node, its next siblings and all below them, parents first.
    void ToList(const std::string& prefix, StringList& list) const;
};

/// Notes the node when it is the "t" or "q" still missing; true when that completes the two.
bool CheckNodeOnQT(myNode* node, myNode*& tNode, myNode*& qNode, bool& tFound, bool& qFound);
/// Finds the nearest "t" and "q": among the node's siblings, then among its parent's, and so on.
bool FindQTNode(myNode* node, myNode*& tNode, myNode*& qNode, bool& tFound, bool& qFound);
/// Lists the leaves below the node; with mode 1 also those below its next siblings.
void GetListDAI(myNode* node, List& list, int mode);
