#include "tools/rig/Description.h"

namespace rig {

namespace {

constexpr int ChangesAndInterrogation = 0x64;
constexpr int UsualFields = 0x7800;
constexpr int EntryIdField = 0x0100;

std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string membersXml(const std::vector<Member>& members, const std::string& tag, const char* key,
                       const std::string& elementTag)
{
    std::string xml;
    for (const Member& member : members) {
        xml += "<" + tag + attribute(key, member.name) + ">";
        for (const Member::Element& element : member.elements)
            xml += "<" + elementTag + attribute("NameDAI", element.name) + attribute("StrQ", element.quality) +
                   attribute("StrT", element.time) + "/>";
        xml += "</" + tag + ">\n";
    }
    return xml;
}

} // namespace

Member object(const std::string& name, const std::string& attribute)
{
    return {name, {{name + "$" + attribute, name + "$q", name + "$t"}}};
}

Description& Description::dataSet(const std::string& name, const std::vector<Member>& members)
{
    body += "<CfgDataSet" + attribute("LDname", name.substr(0, name.find('/'))) + attribute("DataSetname", name) +
            ">\n" + membersXml(members, "CfgSigInPredDS", "Signame", "CfgSigDAElem") + "</CfgDataSet>\n";
    return *this;
}

Description& Description::userSet(const std::string& name, int scope, const std::vector<Member>& members, bool buffered)
{
    body += "<CfgClDS" + attribute("nameDS", name) + attribute("TypeScope", std::to_string(scope)) +
            attribute("buffered", buffered ? "true" : "false") + ">\n" +
            membersXml(members, "CfgUDSSignal", "ProtName", "CfgSigDaiInUds") + "</CfgClDS>\n";
    return *this;
}

Description& Description::report(const std::string& name, const std::string& dataSet, const std::string& attributes)
{
    const bool buffered = name.find("$BR$") != std::string::npos;
    body +=
        "<CfgReport" + attribute("ReportPref", name.substr(0, name.find('$'))) +
        attribute("Reportname", name.substr(name.rfind('$') + 1)) + attribute("Buffered", buffered ? "true" : "false") +
        attribute("DataSetname", dataSet) + attribute("TrgOps", std::to_string(ChangesAndInterrogation)) +
        attribute("OptFields", std::to_string(UsualFields | (buffered ? EntryIdField : 0))) + " " + attributes + "/>\n";
    return *this;
}

std::string Description::xml() const
{
    std::string xml = "<CfgIed" + attribute("IedName", iedName) + ">\n";
    for (const std::string& device : logicalDevices)
        xml += "<CfgLD" + attribute("LDname", device) + "/>\n";
    return xml + body + "<Services>" + services + "</Services>\n</CfgIed>\n";
}

host::LineConfig bareLine(uint32_t number)
{
    host::LineConfig line;
    line.number = number;
    line.params = {{"driver", std::string("Tcp")}, {"IPaddress", std::string("127.0.0.1")}};
    line.unit.params = {{"ied_name", std::string("IED1")}, {"type_load", 0}, {"prevRead", false}};
    return line;
}

Description bayDescription()
{
    return Description()
        .dataSet("LD0/LLN0$Events", {object("LD0/XCBR1$ST$Pos"), object("LD0/GGIO1$ST$Ind1")})
        .report("LD0/LLN0$BR$brcbEvents", "Events")
        .userSet("Meas", AssociationScope, {object("LD0/MMXU1$MX$TotW", "mag$f")})
        .report("LD0/LLN0$RP$urcbSpare");
}

std::vector<host::TagConfig> bayTags()
{
    return {host::signalTag(Breaker, KIV_TYPE_BYTE, {{"ProtInfo", std::string("Dbpos")}}),
            host::signalTag(Indication, KIV_TYPE_BYTE), host::signalTag(Power, KIV_TYPE_DOUBLE), controlTag(Switch)};
}

host::TagConfig controlTag(const std::string& id, int type)
{
    host::TagConfig tag = host::signalTag(id, type);
    tag.kind = KIV_TAG_ACKNOWLEDGED;
    return tag;
}

} // namespace rig
