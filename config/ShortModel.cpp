#include "config/ShortModel.h"

#include "config/XmlWalk.h"
#include "core/UMystringOper.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr size_t DescriptorSize = 8;
constexpr size_t FieldSize = 4;

/// The low bytes of the numbers that a blank follows; nothing when one of them is no number.
std::optional<std::vector<uint8_t>> readDecimalBytes(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (size_t blank; (blank = text.find(' ')) != text.npos; text.remove_prefix(blank + 1)) {
        if (blank == 0)
            continue;
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + blank, number);
        if (error != std::errc() || *end != ' ')
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(number));
    }
    return bytes;
}

void setByte(vuTypeDescC& descriptor, size_t index, uint32_t byte)
{
    uint32_t& field = index < FieldSize ? descriptor.type : descriptor.parameter;
    const size_t shift = 8 * (index % FieldSize);
    field = (field & ~(0xFFu << shift)) | (byte << shift);
}

/// Decodes a child and lists it under the name that it turns out to have.
template <class Child>
void addChild(OwningList<Child>& list, std::string Child::*name, const TiXmlNode* element)
{
    auto child = std::make_unique<Child>();
    child->DecodeXML(element);
    const std::string key = (*child).*name;
    list.AddObject(key, std::move(child));
}

} // namespace

void string2TypeDescC(vuTypeDescC& descriptor, std::string_view text)
{
    const auto bytes = readDecimalBytes(text);
    if (!bytes) {
        descriptor = {};
    } else if (bytes->size() <= DescriptorSize) {
        for (size_t i = 0; i < bytes->size(); ++i)
            setByte(descriptor, i, (*bytes)[i]);
    }
}

int shortBase::DecodeXML(const TiXmlNode* node)
{
    decodeElementInto(*this, node);
    return 0;
}

int shortBase::DecodeElement(const TiXmlNode*, std::string_view)
{
    return 1;
}

int shortBase::SetAttFromStr(std::string_view, const std::string&)
{
    return 1;
}

int shotElemOb::SetAttFromStr(std::string_view name, const std::string& value)
{
    if (name == "Obname")
        Obname = value;
    else if (name == "present")
        present.assign(1, static_cast<char>(Str2Int(value)));
    else if (name == "bytes")
        bytes = value;
    return 1;
}

int shortLD::SetAttFromStr(std::string_view attribute, const std::string& value)
{
    if (attribute == "name")
        name = value;
    return 1;
}

int shortLD::DecodeElement(const TiXmlNode* child, std::string_view tag)
{
    if (tag == "shortElemOb") {
        addChild(Elements, &shotElemOb::Obname, child);
    } else if (tag == "shortRep") {
        if (const char* report = child->ToElement()->Attribute("name"))
            Reports.AddString(report);
    }
    return 1;
}

int shortIED::DecodeElement(const TiXmlNode* child, std::string_view name)
{
    if (name == "shortLD")
        addChild(LDList, &shortLD::name, child);
    return 1;
}

void RakeShort(const TiXmlNode* node, std::unique_ptr<shortIED>& model, int& count)
{
    rakeElements(node, "shortIED", count, [&](const TiXmlNode* element) {
        model = std::make_unique<shortIED>();
        model->DecodeXML(element);
    });
}
