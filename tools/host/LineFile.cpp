/*
 * Turns an XML line file into line configurations, and stops at the first mistake with an
 * exception. Control runs down the nesting: `read` parses the text and hands each line to
 * `readLine`, which goes on to `readUnit` and `readTag`. At each level the attributes pass through
 * a table that rejects unknown names and sets the type of each driver parameter, while the host's
 * own settings are fetched one by one. The only state that changes on the way is the set of line
 * numbers already used.
 */
#include "tools/host/LineFile.h"

#include "tools/host/ParseNumber.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace host {

namespace {

constexpr const char* StrayText = "found text that is no element";

enum class Type {
    Text,
    Integer,
    Bool,
    IntegerOrText,
    Own, ///< Says something to the host, and is no parameter of the driver's.
};

using Attributes = std::map<std::string, Type>;

// A name missing from its element's table is an error, so a new attribute has to be entered here
// before a file can use it.
const Attributes LineAttributes = {
    {"number", Type::Own},       {"debug", Type::Own},        {"driver", Type::Text},
    {"IPaddress", Type::Text},   {"port", Type::Integer},     {"portLocal", Type::Integer},
    {"t0", Type::Integer},       {"t1", Type::Integer},       {"t2", Type::Integer},
    {"t3", Type::Integer},       {"tpduSize", Type::Integer}, {"negMMSPduSize", Type::Integer},
    {"notUseRep", Type::Bool},   {"FileManip", Type::Bool},   {"portNumber", Type::IntegerOrText},
    {"baudRate", Type::Integer}, {"dataBits", Type::Integer}, {"parity", Type::Integer},
    {"stopBits", Type::Integer}, {"portCfg", Type::Integer},  {"timeoutCfg", Type::Integer},
};

const Attributes UnitAttributes = {
    {"number", Type::Own},        {"description", Type::Own}, {"ied_name", Type::Text},
    {"type_load", Type::Integer}, {"prevRead", Type::Bool},
};

const Attributes TagAttributes = {
    {"kind", Type::Own},          {"list", Type::Own},
    {"tag_id", Type::Text},       {"tag_type", Type::Integer},
    {"caption", Type::Text},      {"ProtName", Type::Text},
    {"ProtInfo", Type::Text},     {"sFC", Type::Text},
    {"sDataSetMask", Type::Text}, {"sUserDataSetMask", Type::Text},
    {"mrid", Type::Text},
};

// Gives nothing when the file cannot be opened. Some systems open a directory as if it were a
// file, hence the second check, which takes an error code so that it does not throw.
std::optional<std::string> contentsOf(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, ignored))
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The angle brackets are part of the result, so names to compare with need them too.
std::string nameOf(const TiXmlElement& element)
{
    return std::string("<") + element.Value() + '>';
}

class Reader {
public:
    explicit Reader(std::string path) : m_path(std::move(path)) {}

    std::vector<LineConfig> read()
    {
        const auto text = contentsOf(m_path);
        if (!text)
            throw std::runtime_error(m_path + ": cannot read the file");
        TiXmlDocument document;
        // The parser returns the place where it stopped. The row of stray text is found by
        // counting the line breaks up to there: two of them make it row 3.
        const char* const unread = document.Parse(text->c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document.Error())
            fail(document.ErrorRow(), std::string("malformed XML: ") + document.ErrorDesc());
        // The parser stops without an error at text outside all elements.
        if (unread && *unread)
            fail(1 + static_cast<int>(std::count(text->c_str(), unread, '\n')), StrayText);

        std::vector<LineConfig> lines;
        for (const TiXmlElement* root : childrenOf(document)) {
            // The wrapper is optional. Any other root is taken for a line itself, and `readLine`
            // rejects it if it is not one.
            const bool wrapped = nameOf(*root) == "<Lines>";
            // The empty table makes any attribute of the wrapper an error.
            if (wrapped)
                readParams(*root, {});
            for (const TiXmlElement* element : wrapped ? childrenOf(*root) : std::vector{root})
                lines.push_back(readLine(*element));
        }
        if (lines.empty())
            fail(1, "there is no <Line>");
        return lines;
    }

private:
    LineConfig readLine(const TiXmlElement& element)
    {
        expect(element, "<Line>");
        LineConfig line;
        line.configPath = m_path;
        line.params = readParams(element, LineAttributes);
        // `ownNumber` would take 0 for a missing number without complaint, so its presence is
        // checked first.
        require(element, "number");
        line.number = ownNumber(element, "number", 0, INT32_MAX);
        line.debugLevel = ownNumber(element, "debug", line.debugLevel, KIV_LOG_TRACE);
        // The set spans the whole file, so lines under different roots may not share a number
        // either.
        if (!m_lineNumbers.insert(line.number).second)
            fail(element.Row(), "line number " + std::to_string(line.number) + " is used twice");

        const auto units = childrenOf(element);
        // Names are checked before the count, so a tag placed directly in a line is reported by
        // its name and not as a wrong number of units.
        for (const TiXmlElement* unit : units)
            expect(*unit, "<Unit>");
        if (units.size() != 1)
            fail(element.Row(), "<Line> needs exactly one <Unit>");
        readUnit(*units.front(), line);
        return line;
    }

    void readUnit(const TiXmlElement& element, LineConfig& line) const
    {
        line.unit.params = readParams(element, UnitAttributes);
        line.unit.number = ownNumber(element, "number", 0, INT32_MAX);
        // The description is looked up beside the line file: "ied.xml" named in "conf/lines.xml"
        // means "conf/ied.xml". An absolute path stands as it is.
        const auto path = std::filesystem::path(m_path).parent_path() / require(element, "description");
        const auto description = contentsOf(path);
        if (!description)
            fail(element.Row(), "cannot read the description " + path.string());
        line.unit.description = *description;
        for (const TiXmlElement* tag : childrenOf(element))
            line.tags.push_back(readTag(*tag));
    }

    TagConfig readTag(const TiXmlElement& element) const
    {
        const bool command = nameOf(element) == "<Command>";
        if (!command && nameOf(element) != "<Tag>")
            unexpected(element, "<Tag> or <Command>");
        if (const auto children = childrenOf(element); !children.empty())
            unexpected(*children.front(), "the end of " + nameOf(element));

        const Params params = readParams(element, TagAttributes);
        const std::string id = require(element, "tag_id");
        require(element, "tag_type");
        // `readParams` lets only a whole number through for tag_type and `require` ensures that it
        // is there, so the optional holds a value. The file's parameters go over the defaults, so
        // a ProtName in the file replaces the one made from the id.
        TagConfig tag = (command ? commandTag : signalTag)(id, *params.get<int32_t>("tag_type"), params);
        // Without these attributes, the kind and list chosen by the tag maker stay.
        tag.kind = static_cast<uint8_t>(ownNumber(element, "kind", tag.kind, UINT8_MAX));
        tag.list = ownNumber(element, "list", static_cast<uint32_t>(tag.list), KIV_TAG_LISTS - 1);
        return tag;
    }

    /// An element that has lost its "<" is text, and must not vanish unnoticed.
    std::vector<const TiXmlElement*> childrenOf(const TiXmlNode& parent) const
    {
        std::vector<const TiXmlElement*> children;
        for (const TiXmlNode* child = parent.FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement())
                children.push_back(child->ToElement());
            else if (!child->ToComment() && !child->ToDeclaration())
                fail(child->Row(), StrayText);
        }
        return children;
    }

    Params readParams(const TiXmlElement& element, const Attributes& known) const
    {
        Params params;
        for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
            const auto type = known.find(attribute->Name());
            if (type == known.end())
                fail(attribute->Row(), nameOf(element) + " has no attribute " + attribute->Name());
            // The host's own attributes only have their names checked here, and stay out of the
            // result.
            if (type->second != Type::Own)
                params.set(type->first, readValue(*attribute, type->second));
        }
        return params;
    }

    Param readValue(const TiXmlAttribute& attribute, Type type) const
    {
        const std::string text = attribute.Value();
        const std::string quoted = std::string(attribute.Name()) + "=\"" + text + '"';
        if (type == Type::Bool) {
            if (text != "true" && text != "false" && text != "1" && text != "0")
                fail(attribute.Row(), quoted + " is neither true nor false");
            return text == "true" || text == "1";
        }
        // Digits stay a string in a text attribute, so a caption of "12" is not turned into a
        // number. An attribute that takes either becomes an integer for "3" and text for "COM3".
        if (const auto integer = parseNumber<int32_t>(text); integer && type != Type::Text)
            return *integer;
        if (type == Type::Integer)
            fail(attribute.Row(), quoted + " is not a whole number");
        return text;
    }

    // A missing attribute gives the fallback, which must not exceed `max`, because the error
    // message quotes the attribute's text. The limit itself is allowed: `kind` accepts 255 and
    // refuses 256.
    uint32_t ownNumber(const TiXmlElement& element, const char* name, uint32_t fallback, uint32_t max) const
    {
        const char* const text = element.Attribute(name);
        const auto number = text ? parseNumber<uint32_t>(text) : fallback;
        if (!number || *number > max)
            fail(element.Row(),
                 std::string(name) + "=\"" + text + "\" is not a number from 0 to " + std::to_string(max));
        return *number;
    }

    std::string require(const TiXmlElement& element, const char* name) const
    {
        const char* const text = element.Attribute(name);
        if (!text)
            fail(element.Row(), nameOf(element) + " needs the attribute " + name);
        return text;
    }

    void expect(const TiXmlElement& element, const std::string& name) const
    {
        if (nameOf(element) != name)
            unexpected(element, name);
    }

    [[noreturn]] void unexpected(const TiXmlElement& element, const std::string& expected) const
    {
        fail(element.Row(), "found " + nameOf(element) + ", expected " + expected);
    }

    [[noreturn]] void fail(int row, const std::string& what) const
    {
        // A row below 1 is reported as 1.
        throw std::runtime_error(m_path + ':' + std::to_string(std::max(row, 1)) + ": " + what);
    }

    const std::string m_path;
    std::set<uint32_t> m_lineNumbers;
};

} // namespace

// Each call has a fresh reader, so line numbers have to be unique within one file only.
std::vector<LineConfig> readLineFile(const std::string& path)
{
    return Reader(path).read();
}

} // namespace host
