#include "core/spare/NameTree.h"

#include "core/ObjectRef.h"
#include "core/UList.h"
#include "core/UMystringOper.h"
#include "core/UStringList.h"

myNode* myNode::FindNodeByName(std::string_view sought, bool flag)
{
    for (myNode* node = this; node; node = node->next) {
        if (MyCompareSTLstringWOreg(node->name, sought) == 0)
            return node;
        if (myNode* found = node->firstChild ? node->firstChild->FindNodeByName(sought, flag) : nullptr)
            return found;
    }
    return nullptr;
}

bool myNode::FindNodeByNameL(std::string_view sought, myNode*& node)
{
    node = this;
    while (node->name != sought && node->next)
        node = node->next;
    return node->name == sought;
}

myNode* myNode::FindNodeByLongName(std::string_view longName, char separator)
{
    const auto end = longName.find(separator);
    myNode* const node = FindNodeByName(longName.substr(0, end));
    return node && end != std::string_view::npos ? node->FindNodeByLongName(longName.substr(end + 1), separator) : node;
}

void myNode::ToList(const std::string& prefix, StringList& list) const
{
    for (const myNode* node = this; node; node = node->next) {
        const std::string fullName = prefix + ObjectRef::PartSeparator + node->name;
        list.AddObject(fullName, node->object);
        if (node->firstChild)
            node->firstChild->ToList(fullName, list);
    }
}

bool CheckNodeOnQT(myNode* node, myNode*& tNode, myNode*& qNode, bool& tFound, bool& qFound)
{
    if (node && !tFound && node->name == "t") {
        tNode = node;
        tFound = true;
        return qFound;
    }
    if (node && !qFound && node->name == "q") {
        qNode = node;
        qFound = true;
        return tFound;
    }
    return false;
}

bool FindQTNode(myNode* node, myNode*& tNode, myNode*& qNode, bool& tFound, bool& qFound)
{
    for (; node; node = node->parent) {
        for (myNode* sibling = node; sibling; sibling = sibling->next)
            if (CheckNodeOnQT(sibling, tNode, qNode, tFound, qFound))
                return true;
        for (myNode* sibling = node->previous; sibling; sibling = sibling->previous)
            if (CheckNodeOnQT(sibling, tNode, qNode, tFound, qFound))
                return true;
    }
    return false;
}

void GetListDAI(myNode* node, List& list, int mode)
{
    constexpr int withSiblings = 1;
    for (; node; node = mode == withSiblings ? node->next : nullptr) {
        if (node->firstChild)
            GetListDAI(node->firstChild, list, withSiblings);
        else
            list.Add(node);
    }
}
