#pragma once

#include "core/UMystringOper.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class StringList;

/// An MMS object reference, "LD/LN$FC$DO$da": the domain (logical device) and the item within it.
struct ObjectRef {
    static constexpr char DomainSeparator = '/';
    static constexpr char PartSeparator = '$';
    static constexpr std::size_t MaxItemLength = 255;

    std::string domain;
    std::string item;

    /// Splits at the first "/" and cuts the item to MaxItemLength; nothing when there is no "/".
    static std::optional<ObjectRef> parse(std::string_view reference);
    std::string text() const { return domain + DomainSeparator + item; }
};

/// Whether the name lies below the variable: "Ind1$q" is a component of "Ind1", while "Ind10$q" is not.
inline bool isComponentOf(std::string_view name, std::string_view variable)
{
    return name.size() > variable.size() && name[variable.size()] == ObjectRef::PartSeparator &&
           startsWith(name, variable);
}

/// The part after the last "$"; empty when there is none.
std::string GetLastVar(std::string_view name);
/// The main data object, "LD/LN$FC$DO", of a reference; 0, or -1 when the reference names no data object.
int GetMainDOI(std::string_view reference, std::string& result);
/// The functional constraint of a reference; 0, or -1 and an empty fc when it has none of two characters.
int GetFCfromStr(std::string_view reference, std::string& fc);
/// Whether attributes of this functional constraint, in either case, can be written.
bool IsWriteAble(std::string_view fc);
/// The logical device of a reference, without the IED name in front.
std::string GetPureLD(std::string_view reference, std::string_view iedName);
/// The length of the shortest prefix ("LN$FC$"): the position after the second separator, or -1.
int GetMinLPref(std::string_view text, char separator = ObjectRef::PartSeparator);
/// Whether a report control block name is the sample itself or the sample followed by 1 to 99.
bool IsRepBySample(std::string_view name, std::string_view sample);
/// Finds the "$t" and "$q" nearest to a variable, going up its name until that is shorter than minLength.
/// Only an index that is -1 is sought; true when both are set.
bool FindQTInList(const StringList& list, std::string_view prefix, int& tIndex, int& qIndex, int minLength);
