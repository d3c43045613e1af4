#include "config/XmlWalk.h"

#include "core/FormatText.h"

namespace {

bool isElement(const TiXmlNode& node, std::string_view tag)
{
    return node.ToElement() && node.ValueStr() == tag;
}

} // namespace

void refuseAttribute(const TiXmlElement& element, const TiXmlAttribute& attribute, const UnfitAttribute& fault)
{
    throw UnfitAttribute(formatText("The attribute %s of %s %s (row %d, column %d)", attribute.Name(), element.Value(),
                                    fault.what(), attribute.Row(), attribute.Column()));
}

void rakeElements(const TiXmlNode* node, std::string_view tag, int& count,
                  const std::function<void(const TiXmlNode*)>& take)
{
    if (!node)
        return;
    if (!isElement(*node, tag)) {
        for (auto* child = node->FirstChild(); child && count == 0; child = child->NextSibling())
            rakeElements(child, tag, count, take);
        return;
    }
    for (; node; node = node->NextSibling()) {
        if (isElement(*node, tag)) {
            take(node);
            ++count;
        }
    }
}

std::string printXml(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    node.Accept(&printer);
    return printer.Str();
}

std::string escapeXml(const std::string& text)
{
    std::string escaped;
    TiXmlBase::EncodeString(text, &escaped);
    return escaped;
}
