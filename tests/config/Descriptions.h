/*
 * Helpers with which tests turn XML text into an IED record and a list into its names. iedWith
 * wraps child elements in a CfgIed and leaves the parsing to iedOf.
 */
#pragma once

#include "config/IedDescription.h"

#include <stdexcept>
#include <vector>

/// The record of a description that has to be good.
inline std::unique_ptr<vuTabIed> iedOf(const std::string& xml)
{
    IedDescription description = parseIedDescription(xml);
    // A bad description ends the test with the parser's message instead of a null dereference
    // later.
    if (!description.ied)
        throw std::runtime_error("no IED: " + description.error);
    return std::move(description.ied);
}

inline std::unique_ptr<vuTabIed> iedWith(const std::string& children)
{
    return iedOf("<CfgIed>" + children + "</CfgIed>");
}

template <class List>
std::vector<std::string> keysOf(const List& list)
{
    std::vector<std::string> keys;
    for (int i = 0; i < list.Count(); ++i)
        keys.push_back(list.Strings(i));
    return keys;
}

inline std::string repeated(const std::string& text, int times)
{
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}
