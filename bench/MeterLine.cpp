/*
 * Builds a device and a matching line configuration from one numbering of measurements, and keeps
 * a tally of what the device has sent to hold against what the host has counted. record() changes
 * every value once and captures the bytes of the reports; send() puts such bytes on the wire again
 * and adds their tally to the sum. awaitDelivery() waits until the counts meet, and verify() then
 * compares the checksums. The live line has to be started before awaitRunning(), and record()
 * needs it running.
 */
#include "bench/MeterLine.h"

#include "tools/rig/Description.h"

namespace bench {

namespace {

constexpr uint32_t MetersPerNode = 25;

// Indices count from 0 and names from 1: index 30 gives LD0/GGIO2$MX$AnIn6, from 30 / 25 + 1 and
// 30 % 25 + 1.
std::string meterName(uint32_t index)
{
    return "LD0/GGIO" + std::to_string(index / MetersPerNode + 1) + "$MX$AnIn" +
           std::to_string(index % MetersPerNode + 1);
}

// The letter behind the number keeps a name from looking like an instance of another.
std::string setName(uint32_t set)
{
    return "Meters" + std::to_string(set) + "s";
}

std::string blockName(uint32_t set)
{
    return "LD0/LLN0$RP$urcb" + setName(set);
}

} // namespace

std::string valueName(uint32_t index)
{
    return meterName(index) + "$mag$f";
}

sim::Device meterDevice(uint32_t tags, uint32_t setSize)
{
    sim::Device device;
    device.configure([](sim::Settings& settings) { settings.journal = false; });
    device.addNameplate("LLN0");
    // The division drops a remainder, so tags has to be a multiple of setSize: 250 tags in sets of
    // 100 would make 200 measurements, while MeterLine counts on 250.
    for (uint32_t set = 0; set < tags / setSize; ++set) {
        std::vector<std::string> members;
        for (uint32_t index = set * setSize; members.size() < setSize; ++index)
            device.addMeasurement(members.emplace_back(meterName(index)));
        device.addDataSet("LLN0$" + setName(set), members);
        // The device's block has 01 behind its name, as in LD0/LLN0$RP$urcbMeters0s01, while
        // meterConfig() describes it without these digits.
        device.addReportBlock(blockName(set) + "01", {"LLN0$" + setName(set)});
    }
    return device;
}

host::LineConfig meterConfig(uint32_t tags, uint32_t setSize, uint32_t number)
{
    host::LineConfig config = rig::bareLine(number);
    rig::Description description;
    for (uint32_t set = 0; set < tags / setSize; ++set) {
        std::vector<rig::Member> members;
        for (uint32_t index = set * setSize; members.size() < setSize; ++index) {
            members.push_back(rig::object(meterName(index), "mag$f"));
            // Tags go in by rising index. record() relies on this order when it puts index + 1
            // into the checksum term of a value.
            config.tags.push_back(host::signalTag(valueName(index), KIV_TYPE_DOUBLE));
        }
        description.dataSet("LD0/LLN0$" + setName(set), members).report(blockName(set), setName(set));
    }
    config.unit.description = description.xml();
    return config;
}

Traffic Traffic::repeated(uint64_t times) const
{
    Traffic all;
    for (uint64_t i = 0; i < times; ++i)
        all.bytes.insert(all.bytes.end(), bytes.begin(), bytes.end());
    all.reports = reports * times;
    // The tally grows by the same factor as the bytes, so that send() accounts for every copy.
    all.tally.add(tally, times);
    return all;
}

// The sent tally starts with one value per tag and a checksum of 0, which stands for the
// interrogation that comes before any report. The device is declared ahead of the live line, which
// takes a reference to it.
MeterLine::MeterLine(uint32_t tags, uint32_t setSize, uint32_t number)
    : m_tags(tags), m_setSize(setSize), m_device(meterDevice(tags, setSize)),
      m_live(m_device, meterConfig(tags, setSize, number)), m_sent{tags, 0}
{
}

void MeterLine::awaitRunning()
{
    m_live.awaitRunning(m_tags);
    verify();
}

Traffic MeterLine::record()
{
    Traffic traffic;
    // A report is made on the thread that makes the change; an answer to the line is not.
    m_device.setTap([&, own = std::this_thread::get_id()](sim::Direction, sim::Layer layer, const sim::Bytes& bytes) {
        if (layer == sim::Layer::Tpkt && std::this_thread::get_id() == own)
            traffic.bytes.insert(traffic.bytes.end(), bytes.begin(), bytes.end());
    });
    for (uint32_t first = 0; first < m_tags; first += m_setSize, ++traffic.reports) {
        std::vector<sim::Change> changes;
        for (uint32_t index = first; index < first + m_setSize; ++index) {
            // The sum is not touched until the loop is done, and it grows with all that is sent,
            // so each tag gets a value that differs from its last. With 100 tags the first call
            // sends 100 to 199 and, if nothing was sent between, the second 200 to 299.
            const auto value = static_cast<double>(m_sent.values + index);
            changes.push_back({valueName(index), value});
            traffic.tally.add({1, Tally::term(index + 1, value)});
        }
        // The changes of a whole set go in together, and the loop counts them as one report.
        m_device.changeTogether(changes);
    }
    // The tap holds references to locals of this method, so it has to go before they do.
    m_device.setTap({});
    m_sent.add(traffic.tally);
    awaitDelivery();
    return traffic;
}

void MeterLine::send(const Traffic& traffic)
{
    m_sent.add(traffic.tally);
    m_device.sendBytes(traffic.bytes);
}

uint64_t MeterLine::outstanding() const
{
    // The minimum keeps the unsigned difference from wrapping: with 100 sent and 101 arrived the
    // result is 0, not a huge number.
    return m_sent.values - std::min(m_sent.values, m_live.host().tally().values);
}

void MeterLine::verify() const
{
    const Tally arrived = m_live.host().tally();
    // While values are still on their way the checksums differ by nature, so they are compared
    // only when the counts are equal.
    if (arrived.values > m_sent.values || (arrived.values == m_sent.values && arrived.checksum != m_sent.checksum))
        throw std::runtime_error("the host got other values than the device sent");
}

void MeterLine::awaitDelivery() const
{
    // A surplus also leaves nothing outstanding, so verify() has to follow to catch it.
    await("values that the device sent", [&] { return outstanding() == 0; });
    verify();
}

} // namespace bench
