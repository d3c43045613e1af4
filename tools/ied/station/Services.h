/*
 * Declares the handler for one confirmed request, with answer as its entry and a private method
 * for each service or step. It holds references to the station, the peer and the request, so all
 * three must outlive it.
 */
#pragma once

#include "tools/ied/station/Station.h"

namespace sim {

/// Carries out one confirmed request.
class Services {
public:
    Services(Station& station, Peer& peer, const Request& request)
        : m_station(station), m_peer(peer), m_request(request)
    {
    }

    Answer answer();

private:
    Answer dispatch();
    // Builds a positive response from fields that are already encoded.
    Answer succeed(std::initializer_list<Bytes> fields) const
    {
        return {pdu::response(m_request, fields), Outcome::Success};
    }
    // An error says that a known service could not be done; a reject refuses the request itself.
    Answer fail(ServiceError error) const { return {pdu::confirmedError(m_request.invokeId, error), Outcome::Error}; }
    Answer reject(RejectReason reason) const { return {pdu::reject(m_request.invokeId, reason), Outcome::Rejected}; }
    /// The octets that a list in the answer may take.
    std::size_t room() const;

    Answer nameList() const;
    template <typename Map>
    Answer page(const Map& sorted, const std::string& prefix) const;
    /// What the full names in the request's scope begin with.
    std::string scopePrefix() const;
    // Empty if the request names a data set that cannot be found.
    std::optional<std::vector<std::string>> accessedNames() const;
    Answer read();
    Answer write();
    // An empty result means that the value was accepted.
    WriteResult writeVariable(const std::string& name, const Value& value);
    Answer describeVariable() const;

    DataSets& dataSetsFor(const std::string& name) const;
    Answer defineDataSet();
    Answer describeDataSet() const;
    Answer deleteDataSets();

    Answer listFiles() const;
    Answer openFile();
    Answer readFile();
    Answer closeFile();

    Station& m_station;
    Peer& m_peer;
    const Request& m_request;
};

} // namespace sim
