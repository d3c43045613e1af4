// The XML form of the MMS parameters.
#include "config/MmsParameters.h"

#include "config/XmlWalk.h"
#include "core/FormatText.h"
#include "core/UMystringOper.h"

namespace {

std::string textOf(const TiXmlNode* element)
{
    const char* text = element->ToElement()->GetText();
    return text ? text : "";
}

std::string childLine(const std::string& tag, const std::string& text, const std::string& attributes = {})
{
    return "   <" + tag + attributes + ">" + escapeXml(text) + "</" + tag + ">\r\n";
}

std::string childLine(const std::string& tag, const vuTabBitSet& bits)
{
    return childLine(tag, bits.Text, formatText(" Count = \"%d\"", bits.Count));
}

} // namespace

int vuTabMMSProtInfo::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "ServicesSuppCall")
        ServicesSuppCall.DecodeXML(child);
    else if (name == "NegParCBBs")
        NegParCBBs.DecodeXML(child);
    else if (name == "IPaddr" || name == "IPaddrCL")
        IPaddr = textOf(child);
    else if (name == "PrjName")
        PrjName = textOf(child);
    else if (name == "IedsInNotActive")
        IedsInNotActive = Str2Bool(textOf(child));
    else if (name == "AvailPut2MainLog")
        AvailPut2MainLog = Str2Bool(textOf(child));
    else if (name == "AvailDetailMLogPak")
        AvailDetailMLogPak = Str2Bool(textOf(child));
    return 0;
}

std::string vuTabMMSProtInfo::SaveToStr() const
{
    return formatText("  <CfgProtMMSInfo MMSVersNum = \"%d\"  NegMMSPduSize = \"%d\"  NegMaxOutstandReqCalling = \"%d\""
                      "  NegMaxOutstandReqCalled = \"%d\"  NegDataNestingLevel = \"%d\">\r\n",
                      MMSVersNum, NegMMSPduSize, NegMaxOutstandReqCalling, NegMaxOutstandReqCalled,
                      NegDataNestingLevel) +
           childLine("PrjName", PrjName) + childLine("IPaddrCL", IPaddr) + childLine("NegParCBBs", NegParCBBs) +
           childLine("ServicesSuppCall", ServicesSuppCall) + "  </CfgProtMMSInfo>\r\n";
}

void RakeNodeXMLMMSInfo(const TiXmlNode* node, std::unique_ptr<vuTabMMSProtInfo>& info, int& count)
{
    rakeElements(node, vuTabMMSProtInfo::Tag, count, [&](const TiXmlNode* element) {
        if (!info)
            info = std::make_unique<vuTabMMSProtInfo>();
        info->DecodeXML(element);
    });
}
