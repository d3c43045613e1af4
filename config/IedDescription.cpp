#include "config/IedDescription.h"

#include "config/XmlDocument.h"
#include "config/XmlWalk.h"

IedDescription parseIedDescription(std::string_view xml)
{
    IedDescription description;
    XmlDocument document;
    description.error = document.parseWhole(xml);
    if (!description.error.empty())
        return description;
    try {
        int count = 0;
        RakeNodeXMLIed(&document, description.ied, count);
    } catch (const UnfitAttribute& fault) {
        description.ied.reset();
        description.error = fault.what();
    }
    return description;
}

void RakeNodeXMLIed(const TiXmlNode* node, std::unique_ptr<vuTabIed>& ied, int& count)
{
    rakeElements(node, "CfgIed", count, [&](const TiXmlNode* element) {
        ied = std::make_unique<vuTabIed>();
        ied->DecodeXML(element);
        ied->CfgReportList.Sorted(true);
    });
}
