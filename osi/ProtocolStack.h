#pragma once

#include "osi/ProtocolMemento.h"

class ProtocolParamHolder;

/// The OSI upper layers of one association: MMS PDUs above, whole TPKTs below.
///
/// Every call runs to completion on the caller's thread and leaves its results in the queues. A stack belongs to one
/// thread at a time; different stacks may be built, used and destroyed concurrently. setProtocolParams() must have
/// been called before the first one is built.
class ProtocolStack : private ProtocolMemento {
public:
    ProtocolStack();
    ~ProtocolStack();

    /// Back to STACK_CLOSED with empty queues: before each connection attempt and after any failure.
    void ResetStack();

    /// StackEvent::TCONreq queues the transport connection request.
    void AcceptUpperEvent(StackEvent event);
    void AcceptLowerEvent(StackEvent event);

    /// Takes one whole TPKT. Returns the number of MMS PDUs that were already waiting.
    int AcceptIngoingPDU(const uint8_t* tpkt, size_t length);
    bool IngoingBuferGetReady() const;
    /// Replaces the destination's contents by the oldest MMS PDU. Returns its length, or -1 when there is none.
    using ProtocolMemento::GetIngoingPDU;

    /// Queues the TPKTs that carry the PDU. Returns the number of TPKTs waiting, or -1 when it cannot be sent.
    int AcceptOutgoingPDU(const MMSpdu& pdu, PduKind kind);
    bool OutgoingBuferGetReady() const;
    /// Replaces the destination's contents by the next TPKT. Returns its length, or -1 when there is none.
    /// Take all TPKTs of a PDU before handing in the next: those of the newest PDU come first.
    using ProtocolMemento::GetOutgoingPDU;

    StackStatus GetCurrentState() const { return status; }
    /// The latest progress or error sentence of any layer.
    using ProtocolMemento::getLastError;

    /// Sets the PDU size from which the bound of reassembly follows. An INITREQ sets it to the size it proposes.
    void SetProposedPduSize(size_t size) { reassembly.setProposedPduSize(size); }

private:
    int sendInitiateRequest();
    int sendInitiateResponse();
    int sendData();
    bool presentationQueuesPdu(StackEvent event);

    std::shared_ptr<const ProtocolParamHolder> params_;
};
