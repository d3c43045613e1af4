// The reports of a real relay, played to a line. The model and the expected values come from Wireshark's reading.

#include "tests/line/ValueFixture.h"
#include "tests/support/Captures.h"
#include "tests/support/Tshark.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <sstream>

using host::TagValue;
using sim::Value;

namespace {

constexpr int QualityBits = 13;
constexpr int DoublePointBits = 2;

// The fields that tshark is asked for. ShownEntries looks them up by these names, so a kind of
// value that it reads needs its field here.
const std::vector<std::string> Fields = {
    "mms.success",           "mms.Data",     "mms.structure",           "mms.boolean",
    "mms.integer",           "mms.unsigned", "mms.floating_point",      "mms.data_bit-string",
    "ber.bitstring.padding", "mms.utc_time", "mms.data.visible-string", "mms.data.octet-string"};

/// Puts the entries of a report together again from the occurrences of each field.
class ShownEntries {
public:
    // tshark lists the occurrences of each field by themselves, without the nesting. Each field
    // gets a stream, and reading a value advances the streams that it uses, so entries must be
    // taken in the order of the report, none left out.
    explicit ShownEntries(const DissectedFrame& frame)
    {
        for (const auto& [field, occurrences] : frame.fields)
            m_fields[field].str(occurrences);
    }

    Value next() { return value("mms.success"); }

private:
    std::string text(const char* field)
    {
        std::string occurrence;
        // Occurrences are separated by commas. Running out of them means that the reading has lost
        // step with the report, so it throws rather than returning something empty.
        if (!std::getline(m_fields.at(field), occurrence, ','))
            throw std::runtime_error(std::string("tshark shows no further ") + field);
        return occurrence;
    }
    int64_t number(const char* field) { return std::stoll(text(field)); }

    // The kind comes from mms.success for an entry of the report and from mms.Data for a component
    // of a structure. The enumerators of Value::Kind must therefore equal the numbers that tshark
    // shows.
    Value value(const char* kindField)
    {
        Value shown;
        shown.kind = static_cast<Value::Kind>(number(kindField));
        switch (shown.kind) {
        case Value::Kind::Structure:
            // The components are read depth first, in the order in which tshark met them.
            shown.items.resize(number("mms.structure"));
            for (Value& component : shown.items)
                component = value("mms.Data");
            return shown;
        case Value::Kind::Boolean:
            // Takes both forms of a true value, "1" and "True".
            return text("mms.boolean").find_first_of("1T") == 0;
        case Value::Kind::Integer:
            return Value::integer(number("mms.integer"));
        case Value::Kind::Unsigned:
            return Value::unsignedInteger(number("mms.unsigned"));
        case Value::Kind::Float:
            shown.octets = sim::fromHex(text("mms.floating_point"));
            return shown.asDouble();
        case Value::Kind::BitString:
            shown.octets = sim::fromHex(text("mms.data_bit-string"));
            // The padding counts the unused bits of the last octet: a quality in two octets with a
            // padding of 3 has 2 * 8 - 3 = 13 bits.
            shown.number = static_cast<int64_t>(shown.octets.size()) * CHAR_BIT - number("ber.bitstring.padding");
            return Value::bitString(shown.asBits());
        case Value::Kind::OctetString:
            return Value::octetString(sim::fromHex(text("mms.data.octet-string")));
        case Value::Kind::VisibleString:
            return text("mms.data.visible-string");
        case Value::Kind::UtcTime:
            return Value::utcTime(time());
        default:
            throw std::runtime_error("The recording holds a kind of value that this test does not know");
        }
    }

    /// From a text such as "Jan  2, 2000 03:04:05.678000000 UTC".
    sim::Time time()
    {
        // The date itself contains a comma, so one time takes up two pieces: "Jan  2" and " 2000
        // 03:04:05.678000000 UTC". They are read in two statements, since the order within one
        // expression would not be fixed.
        const std::string day = text("mms.utc_time");
        const std::string whole = day + text("mms.utc_time");
        std::tm date{};
        // Parsing stops after the whole seconds, which leaves ".678000000 UTC". stod() reads 0.678
        // of it, and rounding gives 678 milliseconds even if the product falls slightly short.
        const char* fraction = strptime(whole.c_str(), "%b %d %Y %T", &date);
        if (!fraction)
            throw std::runtime_error("tshark shows the time " + whole);
        return sim::at(timegm(&date), static_cast<int>(std::lround(std::stod(fraction) * 1000)));
    }

    std::map<std::string, std::istringstream> m_fields;
};

// What one report says. The members are kept by their position in the set and cover just those
// included, while setSize counts all positions.
struct ShownReport {
    std::string id;
    bool buffered;
    size_t setSize;
    std::map<size_t, Value> members;
};

ShownReport shownReport(const DissectedFrame& frame)
{
    ShownEntries entries(frame);
    // The entries come in a fixed order: first the RptID, then the option fields, whose EntryId
    // bit marks a buffered block.
    const std::string id = entries.next().asText();
    const bool buffered = entries.next().asMask() & sim::option::EntryId;
    Value inclusion;
    // Which optional entries follow depends on the options. None of them is a bit string, so the
    // next bit string is the inclusion.
    while (inclusion.kind != Value::Kind::BitString)
        inclusion = entries.next();
    const std::string included = inclusion.asBits();
    ShownReport report{id, buffered, included.size(), {}};
    // For an inclusion of "0101" the next two entries are the members 1 and 3 of a set of four.
    // Entries after them are not read.
    for (size_t i = 0; i < included.size(); ++i) {
        if (included[i] == '1')
            report.members[i] = entries.next();
    }
    return report;
}

std::vector<ShownReport> shownReports(const std::vector<Packet>& reports)
{
    // The dissector needs the four packets that open an association, which this recording lacks.
    constexpr size_t Handshake = 4;
    std::vector<Packet> packets = readCapture("relay-b-association.txt").value();
    packets.resize(Handshake);
    packets.insert(packets.end(), reports.begin(), reports.end());
    const std::vector<DissectedFrame> frames = dissect(packets, Fields);
    std::vector<ShownReport> shown;
    // The frames of the borrowed handshake are skipped, so that the reports shown keep the
    // positions of the packets passed in.
    std::transform(frames.begin() + Handshake, frames.end(), std::back_inserter(shown), shownReport);
    return shown;
}

bool isBits(const Value& value, int count)
{
    return value.kind == Value::Kind::BitString && value.number == count;
}

/// A report carries no names, so a quality and a time are told by their types.
Value named(Value value)
{
    for (size_t i = 0; i < value.items.size(); ++i) {
        Value& part = value.items[i] = named(value.items[i]);
        // A structure of a double point, a quality and a time gets the names v0, q and t. The
        // index keeps the names of several values in one structure apart.
        part.name = part.kind == Value::Kind::UtcTime ? "t" : isBits(part, QualityBits) ? "q" : "v" + std::to_string(i);
    }
    return value;
}

TagValue tagValueOf(const Value& value)
{
    if (isBits(value, DoublePointBits)) {
        // The first bit gives the value and both bits the flag: "10" is a plain 1 and "01" a plain
        // 0, while "11" and "00" give 1 and 0 marked as doubtful.
        const bool defined = value.asInt() == sim::position::On || value.asInt() == sim::position::Off;
        return TagValue::ofByte(value.asBits()[0] == '1').withFlags(defined ? 0 : Doubtful);
    }
    if (value.kind == Value::Kind::Boolean)
        return TagValue::ofByte(value.asBool());
    return value.kind == Value::Kind::Float ? TagValue::ofDouble(value.asDouble()) : TagValue::ofInteger(value.asInt());
}

/// Appends what the tags of a named value should get: one for each attribute but q and t.
void appendArrivals(Arrivals& arrivals, const std::string& name, const Value& value, std::optional<sim::Time> time = {})
{
    if (value.kind != Value::Kind::Structure)
        return arrivals.push_back({name, tagValueOf(value), time});
    // The time may stand after the values that it belongs to, so a first pass looks for it before
    // the second appends anything. A nested structure without a time of its own takes the one of
    // the structure around it.
    for (const Value& part : value.items) {
        if (part.name == "t")
            time = std::chrono::round<std::chrono::milliseconds>(part.asTime());
        if (part.name == "q") {
            EXPECT_EQ(part.asMask(), sim::quality::Good) << "No flags are expected of " << name;
        }
    }
    for (const Value& part : value.items) {
        if (part.name != "q" && part.name != "t")
            appendArrivals(arrivals, name + "$" + part.name, part, time);
    }
}

class RecordedReports : public ValueTest {
protected:
    /// A block with the relay's RptID, and a set of the members that its reports have shown.
    void addBlock(const ShownReport& all)
    {
        // The number is the count of sets so far, which makes the first one Set0. The entry must
        // be stored before memberName() is called, as that looks it up.
        const std::string set = "Set" + std::to_string(m_sets.size());
        m_sets[all.id] = set;
        std::vector<rig::Member> members;
        // A member that no report has shown is given a boolean to hold its position; without it,
        // the members after it would be taken for their neighbours.
        for (size_t i = 0; i < all.setSize; ++i)
            members.push_back(addMember(memberName(all.id, i), all.members.count(i) ? all.members.at(i) : false));
        device.fix(addReportedSet(set, members, all.buffered) + "$RptID", all.id);
    }

    std::string memberName(const std::string& id, size_t i) const
    {
        return "LD0/GGIO2$ST$" + m_sets.at(id) + "Member" + std::to_string(i);
    }

private:
    rig::Member addMember(const std::string& name, const Value& value)
    {
        // The device's variable and the tags are built from the same named value, so the attribute
        // names on both sides agree.
        device.addVariable(name, named(value));
        Arrivals attributes;
        appendArrivals(attributes, name, named(value));
        rig::Member member{name};
        for (const Arrival& attribute : attributes) {
            member.elements.push_back({attribute.tag});
            addTag(attribute.tag, {{"ProtInfo", std::string("Dbpos")}});
        }
        return member;
    }

    std::map<std::string, std::string> m_sets; ///< By RptID.
};

} // namespace

TEST_F(RecordedReports, GiveTheValuesThatWiresharkShows)
{
    const auto packets = readCapture("relay-c-reports.txt");
    if (!packets)
        GTEST_SKIP() << NoCaptures;
    const std::vector<ShownReport> reports = shownReports(*packets);

    std::map<std::string, ShownReport> blocks;
    // For an id already known, emplace() returns the existing block, and insert() adds just the
    // positions still lacking. A block thus gathers the members of all its reports.
    for (const ShownReport& report : reports)
        blocks.emplace(report.id, report).first->second.members.insert(report.members.begin(), report.members.end());
    // The blocks must exist before the line runs, since it reads the model when it starts.
    for (const auto& [id, block] : blocks)
        addBlock(block);
    run();

    ASSERT_FALSE(reports.empty());
    for (size_t n = 0; n < reports.size(); ++n) {
        Arrivals expected;
        for (const auto& [i, value] : reports[n].members)
            appendArrivals(expected, memberName(reports[n].id, i), named(value));
        // An empty expectation would be met by a line that delivers nothing.
        ASSERT_FALSE(expected.empty());
        // The recorded octets are sent as they are. Report n was read from packet n, so both lists
        // share the index.
        device.sendBytes(packets->at(n).bytes);
        EXPECT_EQ(arrivals(), expected) << "Report " << n + 1;
    }
}
