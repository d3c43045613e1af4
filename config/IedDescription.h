#pragma once

#include "config/IedRecord.h"

#include <memory>
#include <string>
#include <string_view>

struct IedDescription {
    /// Null when the text is malformed, holds no "CfgIed" or a number that its field cannot hold.
    std::unique_ptr<vuTabIed> ied;
    /// What is wrong, with row and column; empty when the text parsed to its end and every attribute was taken.
    std::string error;
};

/// Parses the XML text that the host delivers. Zero bytes may pad its end.
IedDescription parseIedDescription(std::string_view xml);

/// Decodes the first "CfgIed" at or below the node; a later sibling of that name replaces it.
void RakeNodeXMLIed(const TiXmlNode* node, std::unique_ptr<vuTabIed>& ied, int& count);
