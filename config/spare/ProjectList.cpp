#include "config/spare/ProjectList.h"

#include "config/XmlWalk.h"
#include "core/UMystringOper.h"

namespace {

std::string attributeOf(const TiXmlNode& node, const char* name)
{
    const char* value = node.ToElement()->Attribute(name);
    return value ? value : "";
}

std::string attributeText(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + escapeXml(value) + "\"";
}

std::string entryLine(const ProjectIed& ied)
{
    return "  <CfgTabLIed" + attributeText("iedname", ied.iedname) + attributeText("sclfile", ied.sclfile) +
           attributeText("idVarIed", std::to_string(ied.idVarIed)) +
           attributeText("idVarFile", std::to_string(ied.idVarFile)) + "/>\r\n";
}

} // namespace

constexpr AttributeRow vuTabLPrjDesc[] = {
    {"prjName", &vuTabLPrj::prjName},
};

vuTabLPrj::vuTabLPrj(vuRTxmlBD* parent) : vuRTxmlBD(parent, RecordClass::LPrj, vuTabLPrjDesc) {}

bool vuTabLPrj::SetAttFromStr(std::string_view name, const std::string& value)
{
    return vuRTxmlBD::SetAttFromStr(name == "namePrj" ? "prjName" : name, value);
}

int vuTabLPrj::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "CfgTabLIed") {
        const ProjectIed ied{attributeOf(*child, "iedname"), attributeOf(*child, "sclfile"),
                             Str2Int(attributeOf(*child, "idVarIed")), Str2Int(attributeOf(*child, "idVarFile"))};
        Add2List(ied.iedname, std::make_unique<ProjectIed>(ied));
    } else if (name == vuTabMMSProtInfo::Tag) {
        if (!MMSInfo)
            MMSInfo = std::make_unique<vuTabMMSProtInfo>();
        MMSInfo->DecodeXML(child);
    }
    return 1;
}

int vuTabLPrj::Add2List(const std::string& key, std::unique_ptr<ProjectIed> ied)
{
    return IedList.AddObject(key, std::move(ied));
}

void vuTabLPrj::FindNodeAndParse(const TiXmlNode* node, std::string_view name, int& count)
{
    rakeElements(node, name, count, [this](const TiXmlNode* element) { DecodeXML(element); });
}

std::string vuTabLPrj::SaveToFile() const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n<schema>\r\n";
    xml += " <CfgPrjCl61850" + attributeText("namePrj", prjName) + ">\r\n";
    for (const ProjectIed* ied : IedList)
        xml += entryLine(*ied);
    if (MMSInfo)
        xml += MMSInfo->SaveToStr();
    return xml + " </CfgPrjCl61850>\r\n</schema>\r\n";
}

std::string vuTabLPrj::GetInfo() const
{
    std::string info = "PrjName=" + prjName + "\r\n";
    for (const ProjectIed* ied : IedList)
        info += entryLine(*ied);
    return MMSInfo ? info + MMSInfo->GetInfo() : info;
}
