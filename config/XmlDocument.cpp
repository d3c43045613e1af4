#include "config/XmlDocument.h"

#include "core/FormatText.h"

#include <algorithm>
#include <memory>

namespace {

using namespace std::string_view_literals;

/// Appended to the text. TinyXML stops without an error at anything outside the elements that is no markup,
/// so it has read everything exactly when it stops at this character.
constexpr char EndMark = '$';

std::string_view withoutMarkAndPadding(std::string_view xml)
{
    constexpr auto ByteOrderMark = "\xEF\xBB\xBF"sv;
    if (xml.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        xml.remove_prefix(ByteOrderMark.size());
    return xml.substr(0, xml.find_last_not_of("\0 \t\r\n"sv) + 1);
}

/// By its byte order mark, or by the zero byte of its first character.
bool isUtf16(std::string_view xml)
{
    const std::string_view mark = xml.substr(0, 2);
    return mark == "\xFF\xFE"sv || mark == "\xFE\xFF"sv || (mark.size() == 2 && mark.find('\0') != mark.npos);
}

/// In UTF-8 mode TinyXML takes the bytes after a lead byte unseen, be they a quote or the end of the buffer.
bool hasWholeUtf8Sequences(std::string_view text)
{
    int owed = 0;
    for (const unsigned char byte : text) {
        const bool isContinuation = (byte & 0xC0) == 0x80;
        if (isContinuation != (owed > 0))
            return false;
        owed = isContinuation ? owed - 1 : TiXmlBase::utf8ByteTable[byte] - 1;
    }
    return owed == 0;
}

std::string describe(const char* message, int row, int column)
{
    return formatText("%s (row %d, column %d)", message, row, column);
}

/// The fault stands right after `before`.
std::string describeAfter(const char* message, std::string_view before)
{
    const size_t rowStart = before.rfind('\n') + 1;
    const auto rowsBefore = std::count(before.begin(), before.end(), '\n');
    return describe(message, static_cast<int>(rowsBefore + 1), static_cast<int>(before.size() - rowStart + 1));
}

/// The text between the brackets of a DOCTYPE, which starts the view; empty where it has none. Quoted literals, such
/// as a system identifier, are stepped over.
std::string_view internalSubset(std::string_view doctype)
{
    char quote = 0;
    size_t start = doctype.npos;
    for (size_t i = 0; i < doctype.size(); ++i) {
        const char c = doctype[i];
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (start == doctype.npos && c == '>')
            return {};
        else if (start == doctype.npos && c == '[')
            start = i + 1;
        else if (start != doctype.npos && c == ']')
            return doctype.substr(start, i - start);
    }
    return start == doctype.npos ? std::string_view() : doctype.substr(start);
}

/// TinyXML reads a DOCTYPE as unknown markup that ends at its first ">", so it cannot step over declarations in it.
std::string describeDeclarations(const TiXmlDocument& document, std::string_view xml)
{
    for (const TiXmlNode* node = document.FirstChild(); node && !node->ToElement(); node = node->NextSibling()) {
        if (!node->ToUnknown() || std::string_view(node->Value()).substr(0, 8) != "!DOCTYPE"sv)
            continue;
        const std::string_view subset = internalSubset(xml.substr(std::min(xml.find("<!DOCTYPE"sv), xml.size())));
        if (subset.find_first_not_of(" \t\r\n"sv) == subset.npos)
            continue;
        const bool entities = subset.find("<!ENTITY"sv) != subset.npos;
        return describe(entities ? "The DOCTYPE declares entities, which are not read: write out their text instead."
                                 : "The DOCTYPE holds declarations, which are not read: leave them out.",
                        node->Row(), node->Column());
    }
    return {};
}

/// For the faults that TinyXML gives no place: they lie in the last node that it began.
std::string describeAtLastNode(const char* message, const TiXmlNode* node)
{
    while (node->LastChild())
        node = node->LastChild();
    return describe(message, std::max(node->Row(), 1), std::max(node->Column(), 1));
}

} // namespace

std::string XmlDocument::parseWhole(std::string_view xml)
{
    xml = withoutMarkAndPadding(xml);
    if (isUtf16(xml))
        return describe("The text is UTF-16: save it as UTF-8.", 1, 1);
    if (const size_t zero = xml.find('\0'); zero != xml.npos)
        return describeAfter(errorString[TIXML_ERROR_EMBEDDED_NULL], xml.substr(0, zero));

    encoding_ = hasWholeUtf8Sequences(xml) ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
    const std::string text = std::string(xml) + EndMark;
    const auto upTo = [&](const char* place) { return xml.substr(0, place - text.data()); };
    if (const char* place = findExcessNesting(text.c_str()))
        return describeAfter("Elements are nested too deeply.", upTo(place));

    const char* stop = Parse(text.c_str(), nullptr, encoding_);
    if (std::string fault = describeDeclarations(*this, xml); !fault.empty())
        return fault;
    if (Error())
        return ErrorRow() > 0 ? describe(ErrorDesc(), ErrorRow(), ErrorCol()) : describeAtLastNode(ErrorDesc(), this);
    if (const TiXmlNode* tag = findUnmatchedEndTag())
        return describe("End tag without a start tag.", tag->Row(), tag->Column());
    if (!stop || !*stop)
        return describeAtLastNode("Markup is malformed or not closed.", this);
    if (stop != &text.back())
        return describeAfter("Text outside the elements.", upTo(stop));
    return {};
}

/// A dry run without recursion. It steps with TinyXML's own readers, so that both see the same tags.
const char* XmlDocument::findExcessNesting(const char* p)
{
    int depth = 0;
    while ((p = SkipWhiteSpace(p, encoding_)) && *p) {
        const char* start = p;
        const std::unique_ptr<TiXmlNode> node(*p == '<' ? Identify(p, encoding_) : new TiXmlText(""));
        if (node->ToElement()) {
            p = skipStartTag(p);
            if (p && *p == '>' && ++depth > MaxDepth)
                return start;
        } else {
            if (start[0] == '<' && start[1] == '/' && depth > 0)
                --depth;
            p = node->Parse(p, nullptr, encoding_);
        }
    }
    return nullptr;
}

/// Gives the place of the ">" or "/>" that ends the tag; null when the tag is malformed.
const char* XmlDocument::skipStartTag(const char* p) const
{
    std::string name;
    p = ReadName(SkipWhiteSpace(p + 1, encoding_), &name, encoding_);
    while ((p = SkipWhiteSpace(p, encoding_)) && *p != '>' && *p != '/')
        p = TiXmlAttribute().Parse(p, nullptr, encoding_);
    return p;
}

/// TinyXML keeps an end tag outside the elements as a node of unknown kind.
const TiXmlNode* XmlDocument::findUnmatchedEndTag() const
{
    for (auto* node = FirstChild(); node; node = node->NextSibling()) {
        if (node->ToUnknown() && node->Value()[0] == '/')
            return node;
    }
    return nullptr;
}
