// Writes the layer parameters in the XML form from which they are loaded.

#include "osi/ProtocolParamHolder.h"

#include <tinyxml.h>

#include <cstdio>

namespace {

// Pads with zeros up to minDigits but does not cut longer numbers: with two digits 7 gives "07"
// and 300 gives "12c".
std::string hexadecimal(uint32_t value, int minDigits)
{
    // Room for eight digits and the terminator, which the largest uint32_t needs.
    char text[sizeof "ffffffff"];
    std::snprintf(text, sizeof text, "%0*x", minDigits, value);
    return text;
}

/// A new last child of an element.
class Child {
public:
    // TinyXML inserts a copy of the temporary element and returns a pointer to that copy. So
    // element_ refers to the node that the parent owns, and the node outlives this short-lived
    // Child.
    Child(TiXmlNode& parent, const char* name) : element_(*parent.InsertEndChild(TiXmlElement(name))->ToElement()) {}

    Child& set(const char* name, uint32_t value) { return setText(name, ParamHolder::intToText(value)); }
    Child& set(const char* name, const ByteString& bytes) { return setText(name, ParamHolder::selectorToText(bytes)); }

    // Numbers and byte strings become attributes, but a bit string becomes a nested element: size
    // and emptyBit are its attributes and the bytes its text.
    Child& set(const char* name, const BitString& bits)
    {
        Child child(element_, name);
        child.set("size", bits.size).set("emptyBit", bits.emptyBit);
        child.element_.InsertEndChild(TiXmlText(ParamHolder::selectorToText(bits.data).c_str()));
        return *this;
    }

private:
    Child& setText(const char* name, const std::string& text)
    {
        element_.SetAttribute(name, text.c_str());
        return *this;
    }

    TiXmlElement& element_;
};

} // namespace

// Bytes 0 and 1 become "00 01", and an empty string of bytes becomes an empty text.
std::string ParamHolder::selectorToText(const ByteString& bytes)
{
    std::string text;
    for (const uint8_t byte : bytes)
        text += (text.empty() ? "" : " ") + hexadecimal(byte, 2);
    return text;
}

// Hexadecimal without prefix or padding: 32000 becomes "7d00" and 0 becomes "0".
std::string ParamHolder::intToText(uint32_t value)
{
    return hexadecimal(value, 1);
}

void TransportParamsHolder::saveToXml(TiXmlElement& parent) const
{
    Child(parent, "TransportLayerParams").set("classOption", classOption).set("TSel", TSel).set("tpduSize", tpduSize);
}

void SessionParamsHolder::saveToXml(TiXmlElement& parent) const
{
    Child(parent, "SessionLayerParams")
        .set("protocolOptions", protocolOptions)
        .set("sessionVersionNumber", sessionVersionNumber)
        .set("sessionUserRequirments", sessionUserRequirments)
        .set("SSel", SSel);
}

void PresentationParamsHolder::saveToXml(TiXmlElement& parent) const
{
    Child(parent, "PresentationLayerParams")
        .set("modeSelector", modeSelector)
        .set("acseAsId", acseAsId)
        .set("mmsSyntaxVersion", mmsSyntaxVersion)
        .set("PSel", PSel)
        .set("transportSyntaxName", transportSyntaxName)
        .set("presentationRequirments", presentationRequirments);
}

void AssociationParamsHolder::saveToXml(TiXmlElement& parent) const
{
    Child(parent, "AssociationLayerParams")
        .set("appContextName", appContextName)
        .set("result", result)
        .set("resSourDiag", resSourDiag)
        .set("apTitle", apTitle)
        .set("aeQualifier", aeQualifier)
        .set("aeInvocId", aeInvocId)
        .set("apInvocId", apInvocId)
        .set("callingApTitle", callingApTitle)
        .set("callingAeQualifier", callingAeQualifier)
        .set("protocolVersion", protocolVersion);
}

bool ProtocolParamHolder::saveParams(const std::string& path) const
{
    TiXmlElement root("ProtocolParams");
    transport_.saveToXml(root);
    session_.saveToXml(root);
    presentation_.saveToXml(root);
    association_.saveToXml(root);

    TiXmlDocument document;
    // An XML declaration has to stand at the very start, so it goes in before the root.
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    // The document takes a copy of root, so this has to follow the four saveToXml calls: whatever
    // was added to root later would not reach the file.
    document.InsertEndChild(root);
    return document.SaveFile(path.c_str());
}
