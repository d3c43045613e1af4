#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <tinyxml.h>

#ifndef TIXML_USE_STL
#error "TinyXML must be used in its standard-library string mode"
#endif

/// What a record throws for an attribute whose text its field cannot take. The description that holds it is refused.
class UnfitAttribute : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The same fault, said with the attribute, its element and its place.
[[noreturn]] void refuseAttribute(const TiXmlElement& element, const TiXmlAttribute& attribute,
                                  const UnfitAttribute& fault);

/// Hands an element's attributes, then its children, to the record. Any other node is passed over.
template <class Record>
void decodeElementInto(Record& record, const TiXmlNode* node)
{
    const TiXmlElement* element = node ? node->ToElement() : nullptr;
    if (!element)
        return;
    for (auto* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
        try {
            record.SetAttFromStr(attribute->NameTStr(), attribute->ValueStr());
        } catch (const UnfitAttribute& fault) {
            refuseAttribute(*element, *attribute, fault);
        }
    }
    // Only an element has a name, so that a text or a comment cannot pass for one.
    for (auto* child = element->FirstChild(); child; child = child->NextSibling())
        record.DecodeElement(child, child->ToElement() ? std::string_view(child->ValueStr()) : std::string_view());
}

/// Calls `take` for the first element of that tag at or below the node, and for its later siblings of that tag.
/// `count` grows by one for each; the search goes deeper only while it is 0.
void rakeElements(const TiXmlNode* node, std::string_view tag, int& count,
                  const std::function<void(const TiXmlNode*)>& take);

/// The node with its whole content, as XML text.
std::string printXml(const TiXmlNode& node);
/// The text with the characters that XML reserves written as entities.
std::string escapeXml(const std::string& text);
