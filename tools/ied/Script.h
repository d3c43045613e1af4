#pragma once

#include "tools/ied/Pdus.h"

#include <functional>

/// The ways in which a test makes the device misbehave.
namespace sim {

/// What the device does with a request. Only Normal, Transform and (later) Hold carry the request out.
struct Reaction {
    enum class Kind { Normal, Silence, Hold, Reject, Error, Failure, Drop, Raw, Transform };
    using Transformer = std::function<Bytes(Bytes)>;

    Kind kind = Kind::Normal;
    ServiceError serviceError = error::AccessDenied;
    AccessError accessError = AccessError::AccessDenied;
    Bytes bytes = {};
    Transformer transformer = {};

    static Reaction normal() { return {}; }
    static Reaction silence() { return {Kind::Silence}; }
    /// The request waits, and is carried out and answered at Device::releaseHeld(). Later ones overtake it.
    static Reaction hold() { return {Kind::Hold}; }
    static Reaction reject() { return {Kind::Reject}; }
    /// A confirmed error; for Initiate, an initiate error.
    static Reaction confirmedError(ServiceError error = error::AccessDenied) { return {Kind::Error, error}; }
    /// Every variable of a read or write fails.
    static Reaction accessFailure(AccessError error = AccessError::AccessDenied) { return {Kind::Failure, {}, error}; }
    static Reaction drop() { return {Kind::Drop}; }
    /// This MMS PDU is the answer (for Connect a TPDU, for Release an SPDU).
    static Reaction raw(Bytes pdu) { return {Kind::Raw, {}, {}, std::move(pdu)}; }
    /// The normal answer passes through the function; an empty result is not sent.
    static Reaction transform(Transformer change) { return {Kind::Transform, {}, {}, {}, std::move(change)}; }
};

/// Runs on the thread that serves the request, with the device locked; it may call the device.
using Rule = std::function<Reaction(const Request&)>;

/// How a control answers commands that pass its checks.
enum class ControlOutcome {
    Accept,
    RefuseSelect,        ///< SBOw: LastApplError, then the refusal. SBO: an empty string.
    RefuseSelectPlainly, ///< SBOw: the refusal alone. SBO: an access failure.
    RefuseOper,          ///< LastApplError, then the refusal.
    RefuseOperPlainly,
    NegativeTermination,
    NoTermination, ///< The Oper is accepted, and nothing happens until Device::terminate().
};

/// How a report control block is held by a client that is not one of ours.
enum class Holder {
    Nobody,
    Enabled,  ///< RptEna reads true, and so does Resv.
    Reserved, ///< Only Resv, which a buffered block lacks, reads true.
    Unseen,   ///< It reads as free, but refuses every write.
};

enum class Cut { Before, After };

enum class Admission {
    Accept,
    Refuse,        ///< A session refusal that carries the initiate error; the connection is closed.
    InitiateError, ///< The lower layers accept, so that the initiate error reaches the client's MMS layer.
};

} // namespace sim
