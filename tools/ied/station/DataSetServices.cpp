#include "tools/ied/station/Services.h"

#include <algorithm>

namespace sim {

DataSets& Services::dataSetsFor(const std::string& name) const
{
    return startsWith(name, "@") ? m_peer.dataSets : m_station.dataSets;
}

Answer Services::defineDataSet()
{
    const std::string& name = m_request.dataSet;
    const bool inDomain = name[0] != '@' && name[0] != '/';
    if (inDomain && !m_station.model.domains().count(name.substr(0, name.find('/'))))
        return fail(error::NonExistent);
    if (dataSetsFor(name).count(name))
        return fail(error::ObjectExists);
    if (m_request.names.empty())
        return reject(RejectReason::InvalidArgument);
    std::vector<const Variable*> members;
    for (const std::string& member : m_request.names) {
        members.push_back(m_station.model.find(member));
        if (!members.back())
            return fail(error::ObjectUndefined);
    }
    dataSetsFor(name)[name] = std::make_shared<DataSet>(name, std::move(members), true);
    return succeed({});
}

Answer Services::describeDataSet() const
{
    const auto dataSet = m_station.findDataSet(m_request.dataSet, &m_peer);
    if (!dataSet)
        return fail(error::NonExistent);
    return {pdu::dataSetResponse(m_request.invokeId, dataSet->memberNames(), dataSet->deletable), Outcome::Success};
}

Answer Services::deleteDataSets()
{
    std::vector<std::string> names = m_request.scope ? std::vector<std::string>() : m_request.names;
    for (const auto& entry : dataSetsFor(scopePrefix()))
        if (m_request.scope && startsWith(entry.first, scopePrefix()))
            names.push_back(entry.first);

    int matched = 0, deleted = 0;
    for (const std::string& name : names) {
        const auto dataSet = m_station.findDataSet(name, &m_peer);
        if (!dataSet)
            continue;
        ++matched;
        const auto usesIt = [&](const ReportBlock& block) { return block.uses(*dataSet); };
        if (dataSet->deletable && std::none_of(m_station.blocks.begin(), m_station.blocks.end(), usesIt))
            deleted += static_cast<int>(dataSetsFor(name).erase(name));
    }
    return {pdu::response(m_request, {ber::integer(ber::field(0), matched), ber::integer(ber::field(1), deleted)}),
            deleted == matched ? Outcome::Success : Outcome::Failure};
}

} // namespace sim
