/*
 * Runs a report control block whose attributes live in the model, where clients read them, while
 * owner, enabling and entries are kept in the object. write first checks who holds the block, then
 * whether it is enabled, and only then changes a setting. setOwnership and hold keep RptEna and
 * Resv in step with the holder. Changing the data set or another setting that shapes entries
 * discards those gathered so far.
 */
#include "tools/ied/station/ReportBlock.h"

#include "tools/ied/station/Station.h"

namespace sim {
namespace {

constexpr int ReferenceSize = -129;

Value attributesOf(bool buffered, const BlockOptions& options)
{
    // The order matters, as it becomes the order of the children in the model, by which structures
    // are read and written.
    std::vector<std::pair<std::string, Value>> all = {
        {"RptID", Value::visibleString(options.rptId, ReferenceSize)},
        {"RptEna", false},
        {"DatSet", Value::visibleString("", ReferenceSize)},
        {"ConfRev", Value::unsignedInteger(1)},
        {"OptFlds", Value::bitMask(options.optFlds, option::Bits)},
        {"BufTm", Value::unsignedInteger(0)},
        {"SqNum", Value::unsignedInteger(0, buffered ? 16 : 8)},
        {"TrgOps", trigger::bits(options.trgOps)},
        {"IntgPd", Value::unsignedInteger(0)},
        {"GI", false},
    };
    // Resv exists only in unbuffered blocks and goes to index 2, between RptEna and DatSet.
    if (buffered)
        all.insert(all.end(), {{"PurgeBuf", false},
                               {"EntryID", Value::octetString(Bytes(8), 8)},
                               {"TimeofEntry", Value::binaryTime({})}});
    else
        all.insert(all.begin() + 2, {"Resv", false});
    return Value::record(std::move(all));
}

} // namespace

ReportBlock::ReportBlock(Station& station, const std::string& reference, const BlockOptions& options)
    : m_station(station), m_buffered(reference.find("$BR$") != reference.npos),
      m_variable(station.model.add(reference, attributesOf(m_buffered, options))), m_capacity(options.capacity)
{
    // The model keeps this address, so the block must not move while its variable is in use.
    m_variable.block = this;
    for (Variable* child : m_variable.children)
        child->readOnly = child->name() == "ConfRev" || child->name() == "SqNum" || child->name() == "TimeofEntry";
}

// Const although it gives write access, because the values belong to the model. An unknown name
// throws, so Resv must not be asked of a buffered block.
Value& ReportBlock::attribute(std::string_view name) const
{
    for (Variable* child : m_variable.children)
        if (child->name() == name)
            return child->own;
    throw std::logic_error("no attribute " + std::string(name));
}

WriteResult ReportBlock::write(Peer& peer, Variable& target, const Value& value)
{
    // Comes first, so that another client can neither disable the block nor change its settings.
    if (m_foreignHolder || (m_owner && m_owner != &peer))
        return AccessError::TemporarilyUnavailable;
    if (target.name() == "RptEna")
        return enable(peer, value.asBool());
    // Settings, even Resv and EntryID, can change only while the block is disabled.
    if (target.name() != "GI")
        return m_enabled ? AccessError::TemporarilyUnavailable : writeSetting(peer, target, value);
    if (value.asBool() && !m_enabled)
        return AccessError::TemporarilyUnavailable;
    // GI is not stored. If TrgOps excludes interrogation, the write succeeds without a report.
    if (value.asBool() && triggersOn(trigger::Interrogation))
        report({}, trigger::Interrogation);
    return {};
}

WriteResult ReportBlock::enable(Peer& peer, bool wanted)
{
    // Repeating the current state succeeds without restarting SqNum or the integrity timer.
    if (wanted == m_enabled)
        return {};
    if (wanted && !m_dataSet)
        return AccessError::TemporarilyUnavailable;
    // Disabling frees a buffered block, while an unbuffered one stays reserved for the peer that
    // disabled it.
    setOwnership(wanted || !m_buffered ? &peer : nullptr, wanted);
    if (wanted) {
        attribute("SqNum").number = 0;
        m_nextIntegrity = Clock::now() + integrityPeriod();
        sendPending();
    }
    return {};
}

WriteResult ReportBlock::writeSetting(Peer& peer, Variable& setting, const Value& value)
{
    const std::string& name = setting.name();
    if (name == "EntryID")
        return resumeAfter(ber::Reader(value.octets).bigEndian(sizeof m_lastId));
    if (name == "Resv") {
        // Passing false loses nothing, since write lets settings through only while the block is
        // disabled.
        setOwnership(value.asBool() ? &peer : nullptr, false);
    } else if (name == "PurgeBuf") {
        if (value.asBool())
            purge();
    } else if (name == "DatSet") {
        const auto dataSet = m_station.findDataSet(value.asText(), &peer);
        // An empty name unlinks the data set; a name that is not found is refused before anything
        // changes.
        if (!dataSet && !value.octets.empty())
            return AccessError::ValueInvalid;
        // Adds 1 only if the data set differs, so it must be compared before link replaces
        // m_dataSet.
        attribute("ConfRev").number += dataSet != m_dataSet;
        link(dataSet);
    } else {
        // Entries that were gathered under other settings are void; the optional fields apply only on sending.
        if (setting.own != value && name != "OptFlds")
            purge();
        setting.write(value);
    }
    return {};
}

WriteResult ReportBlock::resumeAfter(std::uint64_t entryId)
{
    // Ids are consecutive, so a range check is enough: with entries 5 to 9, 7 is accepted and 4 or
    // 10 refused. 0 is accepted even without entries.
    const bool known = !m_entries.empty() && entryId >= m_entries.front().id && entryId <= m_entries.back().id;
    if (entryId != 0 && !known)
        return AccessError::ValueInvalid;
    m_sentId = entryId;
    // A known id clears the overflow mark, whereas 0 leaves it as it was.
    m_overflow = m_overflow && entryId == 0;
    attribute("EntryID").octets = bigEndian(entryId, sizeof entryId);
    return {};
}

void ReportBlock::setOwnership(Peer* owner, bool enabled)
{
    m_owner = owner;
    m_enabled = enabled;
    attribute("RptEna").number = enabled;
    if (!m_buffered)
        attribute("Resv").number = owner != nullptr;
}

void ReportBlock::link(std::shared_ptr<const DataSet> dataSet)
{
    // Linking the same data set again keeps the gathered entries.
    if (dataSet != m_dataSet)
        purge();
    m_dataSet = std::move(dataSet);
    attribute("DatSet").assign(m_dataSet ? m_dataSet->name : std::string());
}

void ReportBlock::hold(Holder holder)
{
    // Clears the client and both attributes first; the lines below then show the foreign holder.
    // m_enabled stays false even when RptEna reads true.
    setOwnership(nullptr, false);
    m_foreignHolder = holder != Holder::Nobody;
    attribute("RptEna").number = holder == Holder::Enabled;
    if (!m_buffered)
        attribute("Resv").number = holder == Holder::Enabled || holder == Holder::Reserved;
}

void ReportBlock::associationEnded(const Peer& peer)
{
    // Compares the object and not just the name, since another association may have a data set of
    // the same name.
    const bool losesDataSet =
        m_dataSet && m_dataSet->name[0] == '@' && m_station.findDataSet(m_dataSet->name, &peer) == m_dataSet;
    // An enabled block that loses its data set is disabled too, whoever owns it, because enabling
    // requires one.
    if (m_owner == &peer || (losesDataSet && m_enabled))
        setOwnership(nullptr, false);
    if (losesDataSet)
        link(nullptr);
}

void ReportBlock::purge()
{
    // m_lastId and m_sentId are kept, so discarding entries does not restart the numbering.
    m_entries.clear();
    m_overflow = false;
}

BlockState ReportBlock::state() const
{
    // The owner is -1 for a foreign holder, 0 for nobody and otherwise the peer's number.
    const int owner = m_foreignHolder ? -1 : m_owner ? m_owner->number() : 0;
    return {attribute("RptEna").asBool(), owner, attribute("DatSet").asText(), m_entries.size()};
}

} // namespace sim
