#pragma once

#include <string>
#include <string_view>

#include <tinyxml.h>

/// A TinyXML document that is safe on any text and says so whenever it has not read the text to its end.
class XmlDocument : public TiXmlDocument {
public:
    /// TinyXML parses, prints and frees by recursion, so deeper nesting is refused.
    static constexpr int MaxDepth = 100;

    /// Returns what is wrong, with row and column, or an empty text. Zero bytes may pad the end of `xml`.
    std::string parseWhole(std::string_view xml);

private:
    const char* findExcessNesting(const char* p);
    const char* skipStartTag(const char* p) const;
    const TiXmlNode* findUnmatchedEndTag() const;

    TiXmlEncoding encoding_ = TIXML_ENCODING_UTF8;
};
