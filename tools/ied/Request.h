#pragma once

#include "tools/ied/Value.h"

namespace sim {

/// The confirmed services have their MMS numbers, which are also their bits among the granted services.
enum class Service {
    Status = 0,
    GetNameList = 1,
    Identify = 2,
    Read = 4,
    Write = 5,
    GetVariableAccessAttributes = 6,
    DefineNamedVariableList = 11,
    GetNamedVariableListAttributes = 12,
    DeleteNamedVariableList = 13,
    FileOpen = 72,
    FileRead = 73,
    FileClose = 74,
    FileDirectory = 77,
    InformationReport = 79,
    Conclude = 83,
    Connect = 1000, ///< The transport connection request.
    Initiate,
    Release,
    Abort,
    Rejection, ///< A reject of the client; invokeId is that of the device's request that it turns down.
    Malformed, ///< Bytes that break the protocol; Request::problem says how.
};

enum class ObjectClass { NamedVariable = 0, NamedVariableList = 2, Journal = 8, Domain = 9 };
enum class Scope { Vmd = 0, Domain = 1, Association = 2 };

enum class Outcome {
    Success,
    Failure, ///< Answered, but access to a variable failed or a select was refused.
    Error,
    Rejected,
    Unanswered,
    Held,
    Dropped,
    Scripted, ///< Answered with a rule's own bytes.
};

/// What a client has asked. Names are written "IED1LD0/LLN0$Events", "/name" (vmd) or "@name" (association).
struct Request {
    int association = 0;    ///< Connections are numbered from 1.
    std::size_t serial = 0; ///< Counts the requests of the device, from 1.
    Service service = Service::Malformed;
    std::uint32_t invokeId = 0;
    std::vector<std::string> names; ///< Variables, members of a new data set, data sets to delete, or a file.
    std::vector<Value> values;      ///< Those written.
    std::string dataSet;            ///< The one that is read, written, defined or asked about.
    ObjectClass objectClass = ObjectClass::NamedVariable;
    std::optional<Scope> scope; ///< Of a name list, or of a deletion that names no data set.
    std::string domain;
    std::string continueAfter;
    bool specificationWithResult = false;
    std::int64_t fileHandle = 0;
    std::int64_t filePosition = 0;
    std::string problem;
    Bytes pdu; ///< The MMS PDU as it came; for Connect the TPDU.
    Outcome outcome = Outcome::Unanswered;

    /// The first name, else the data set's.
    const std::string& name() const { return names.empty() ? dataSet : names.front(); }
    /// Whether it asks for this service, and one of its names ends in this text.
    bool is(Service wanted, std::string_view nameEnd = {}) const;
};

/// Decodes a confirmed or conclude request, or a reject; anything else gives Service::Malformed.
Request decodeRequest(const Bytes& pdu);

std::ostream& operator<<(std::ostream& out, Service service);
std::ostream& operator<<(std::ostream& out, const Request& request);

} // namespace sim
