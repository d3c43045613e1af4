#pragma once

// Further questions about the object model and its names.

#include "ied/UIedClass.h"

/// 1 when components follow the variable, else 0; -1 outside the model.
int IsStructElem(const vuIedRT& ied, TwoInt position);
/// The text of a value; that of a structure is the texts of its components, each followed by a blank.
std::string GetValueAsString(const vuIedRT& ied, TwoInt position);
/// Empty outside the model.
std::string GetFullNameObByIdexes(const vuIedRT& ied, TwoInt position);
/// The DataAccessError of the last refused write; -1 for none or an unknown variable, -100 for one without a buffer.
int GetErrorWr(const vuIedRT& ied, std::string_view domain, std::string_view item);

/// 0; -1, and both are empty, when the reference has no "/".
int GetDomainAndObjectName(std::string_view reference, std::string& domain, std::string& object);
/// 0 when both are given, else -1.
int GetDomainAndObjectName(const vuRepCtrlRT* block, const vuIedRT* ied);
/// Splits "LN$FC$DO$rest", and gives one bit for each part found, the first lowest.
int GetPartNamesByFullNames(std::string_view name, std::string& node, std::string& fc, std::string& dataObject,
                            std::string& rest);

/// Lists the variables of the configured nameplates without asking the device; -1 when there are no nameplates or a
/// logical device is unknown.
int FirstFillSeparateNamePlt(vuIedRT& ied);
