#pragma once

#include "tools/ied/Request.h"

#include <variant>

/// Encoders of the MMS PDUs that a device sends. Tests use them to prepare answers and reports, wrong ones too.
namespace sim {

enum class AccessError {
    HardwareFault = 1,
    TemporarilyUnavailable = 2,
    AccessDenied = 3,
    TypeInconsistent = 7,
    AccessUnsupported = 9,
    NonExistent = 10,
    ValueInvalid = 11
};

struct ServiceError {
    unsigned errorClass;
    int code;
};

namespace error {
constexpr ServiceError ObjectUndefined{2, 1}, ObjectExists{2, 5}, CapabilityUnavailable{3, 4}, PduSize{4, 3},
    NonExistent{7, 2}, AccessDenied{7, 3}, FileOther{11, 0}, FilePositionInvalid{11, 5}, FileNonExistent{11, 7};
}

enum class RejectReason { Other = 0, UnrecognizedService = 1, InvalidArgument = 4, MaxServOutstandingExceeded = 6 };

/// OptFlds, left-aligned in 16 bits.
namespace option {
constexpr unsigned SequenceNumber = 0x4000, TimeStamp = 0x2000, Reason = 0x1000, DataSetName = 0x0800,
                   DataReference = 0x0400, BufferOverflow = 0x0200, EntryId = 0x0100, ConfRevision = 0x0080,
                   Segmentation = 0x0040;
constexpr int Bits = 10;
} // namespace option

/// TrgOps and the reasons for inclusion, left-aligned in 8 bits.
namespace trigger {
constexpr unsigned DataChange = 0x40, QualityChange = 0x20, DataUpdate = 0x10, Integrity = 0x08, Interrogation = 0x04;
inline Value bits(unsigned mask)
{
    return Value::bitMask(mask << 8, 6);
}
} // namespace trigger

using AccessResult = std::variant<Value, AccessError>;
/// Empty for success.
using WriteResult = std::optional<AccessError>;

/// One report of a block. The options choose which of its fields are sent.
struct Report {
    struct Member {
        std::size_t index; ///< In the data set; the members of a report ascend.
        AccessResult value;
        unsigned reason = trigger::DataChange;
        std::string reference = {};
    };

    std::string id;
    unsigned options = 0;
    std::size_t dataSetSize = 0;
    std::vector<Member> members;
    std::int64_t sequenceNumber = 0;
    Time time;
    std::string dataSet;
    bool overflow = false;
    std::uint64_t entryId = 0;
    std::int64_t confRev = 1;
    std::int64_t segment = 0;
    bool moreSegments = false;

    /// The access results, as they stand in the PDU.
    std::vector<AccessResult> entries() const;
};

namespace pdu {

/// A confirmed response around the encoded element of its service.
Bytes response(std::uint32_t invokeId, const Bytes& service);
Bytes response(const Request& request, std::initializer_list<Bytes> fields);
Bytes confirmedError(std::uint32_t invokeId, ServiceError error);
Bytes reject(std::uint32_t invokeId, RejectReason reason = RejectReason::Other);
Bytes rejectInvalidPdu();

/// Without a PDU size, the response leaves it out.
Bytes initiateResponse(std::optional<std::size_t> pduSize, int outstanding, const std::vector<Service>& granted);
Bytes initiateError();
Bytes concludeResponse();
/// A confirmed request of the device, which a client does not serve.
Bytes identifyRequest(std::uint32_t invokeId);

Bytes nameListResponse(std::uint32_t invokeId, const std::vector<std::string>& names, bool moreFollows = false);
Bytes readResponse(std::uint32_t invokeId, const std::vector<AccessResult>& results, const Bytes& specification = {});
Bytes writeResponse(std::uint32_t invokeId, const std::vector<WriteResult>& results);
Bytes typeResponse(std::uint32_t invokeId, const Value& value);
Bytes dataSetResponse(std::uint32_t invokeId, const std::vector<std::string>& members, bool deletable = false);

Bytes report(const Report& report);
/// A report ("RPT") of exactly these entries.
Bytes reportOf(const std::vector<AccessResult>& entries);
/// An information report of named variables, as LastApplError and the command termination are.
Bytes informationReport(const std::vector<std::string>& names, const std::vector<AccessResult>& results);

} // namespace pdu
} // namespace sim
