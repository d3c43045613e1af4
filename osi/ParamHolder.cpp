#include "osi/ParamHolder.h"

#include <tinyxml.h>

#include <cstdlib>
#include <sstream>

namespace {

/// A missing attribute reads as an empty text, and so as 0.
std::string_view attribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? text : "";
}

} // namespace

ByteString ParamHolder::textToSelector(std::string_view text, size_t max)
{
    ByteString bytes;
    std::istringstream pieces{std::string(text)};
    for (std::string piece; bytes.size() < max && pieces >> piece;)
        bytes.push_back(intToByte(xmlToInt(piece)));
    return bytes;
}

uint32_t ParamHolder::xmlToInt(std::string_view text)
{
    return static_cast<uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, 16));
}

void BitString::loadFromXml(uint32_t newSize, uint32_t newEmptyBit, std::string_view text)
{
    size = newSize;
    emptyBit = newEmptyBit;
    const size_t byteCount = size > 1 ? size - 1 : 0;
    data = ParamHolder::textToSelector(text, byteCount);
    data.resize(byteCount);
}

void TransportParamsHolder::loadFromXml(const TiXmlElement&)
{
    classOption = 0;
    TSel = textToSelector("12");
    tpduSize = 10;
}

void SessionParamsHolder::loadFromXml(const TiXmlElement& element)
{
    protocolOptions = intToByte(xmlToInt(attribute(element, "protocolOptions")));
    sessionVersionNumber = intToByte(xmlToInt(attribute(element, "sessionVersionNumber")));
    sessionUserRequirments = static_cast<uint16_t>(xmlToInt(attribute(element, "sessionUserRequirments")));
    SSel = textToSelector(attribute(element, "SSel"));
}

void PresentationParamsHolder::loadFromXml(const TiXmlElement&)
{
    modeSelector = 1;                                          // normal mode
    acseAsId = textToSelector("0x52 01 00 01");                // 2.2.1.0.1
    mmsSyntaxVersion = textToSelector("0x28 0xCA 0x22 02 01"); // 1.0.9506.2.1
    transportSyntaxName = textToSelector("0x51 01");           // 2.1.1, BER
    PSel = textToSelector("00 00 00 01");
    presentationRequirments.loadFromXml(2, 6, "0");
}

void AssociationParamsHolder::loadFromXml(const TiXmlElement&)
{
    protocolVersion.loadFromXml(2, 7, "80");
    appContextName = textToSelector("0x28 0xCA 0x22 2 3"); // 1.0.9506.2.3
    result = 0;
    resSourDiag = 0;
    apTitle = textToSelector("0x2B 0xCE 0xF 0x03"); // 1.3.9999.3
    callingApTitle = textToSelector("0x2b 0xCE 0x0F 0x03");
    aeQualifier = 0x17;
    callingAeQualifier = 0x21;
    aeInvocId = 0;
    apInvocId = 0;
}
