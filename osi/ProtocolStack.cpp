#include "osi/ProtocolStack.h"

#include "asn1/Codecs.h"
#include "osi/PresentationLayer.h"
#include "osi/ProtocolParamHolder.h"
#include "osi/SessionLayer.h"
#include "osi/TransportLayer.h"

namespace {

constexpr LayerIndex LayersFromTheTop[] = {LayerIndex::Presentation, LayerIndex::Session, LayerIndex::Transport};

/// The PDU size that an Initiate request proposes; 0 when it names none.
long proposedPduSize(const MMSpdu& pdu)
{
    if (pdu.present != MMSpdu_PR_initiate_RequestPDU)
        return 0;
    const long* size = pdu.choice.initiate_RequestPDU.localDetailCalling;
    return size ? *size : 0;
}

} // namespace

ProtocolStack::ProtocolStack() : params_(ProtocolParamHolder::getInstance())
{
    ProtocolMemento& memento = *this;
    record(LayerIndex::Transport).layer = std::make_unique<TransportLayer>(memento);
    record(LayerIndex::Session).layer = std::make_unique<SessionLayer>(memento);
    record(LayerIndex::Presentation).layer = std::make_unique<PresentationLayer>(memento);
}

ProtocolStack::~ProtocolStack() = default;

void ProtocolStack::ResetStack()
{
    for (const LayerIndex index : LayersFromTheTop)
        layer(index).reset();
    status = StackStatus::STACK_CLOSED;
    ResetMemento();
}

void ProtocolStack::AcceptUpperEvent(StackEvent event)
{
    layer(LayerIndex::Presentation).AcceptUpperEvent(event);
}

void ProtocolStack::AcceptLowerEvent(StackEvent event)
{
    layer(LayerIndex::Transport).AcceptLowerEvent(event);
}

int ProtocolStack::AcceptIngoingPDU(const uint8_t* tpkt, size_t length)
{
    const int waiting = ProtocolMemento::AcceptIngoingPDU(tpkt, length);
    layer(LayerIndex::Transport).AcceptIngoingPDU();
    if (userPduReady)
        layer(LayerIndex::Session).AcceptIngoingPDU();
    return waiting;
}

bool ProtocolStack::IngoingBuferGetReady() const
{
    return userPduReady && !IngoingQueueIsEmpty();
}

bool ProtocolStack::OutgoingBuferGetReady() const
{
    return !OutgoingQueueIsEmpty();
}

int ProtocolStack::AcceptOutgoingPDU(const MMSpdu& pdu, PduKind kind)
{
    outgoingMms = &pdu;
    const int result = kind == PduKind::INITREQ    ? sendInitiateRequest()
                       : kind == PduKind::INITRESP ? sendInitiateResponse()
                                                   : sendData();
    outgoingMms = nullptr;
    return result;
}

int ProtocolStack::sendInitiateRequest()
{
    if (const long size = proposedPduSize(*outgoingMms); size > 0)
        SetProposedPduSize(static_cast<size_t>(size));

    int result = -1;
    if (presentationQueuesPdu(StackEvent::PCONreq)) {
        layer(LayerIndex::Session).AcceptLowerEvent(StackEvent::TCONconf);
        result = layer(LayerIndex::Transport).AcceptOutgoingPDU();
    }
    setStatus(StackStatus::CON_EST_TRANS, "ProtocolStack. INITREQ is good. Set CON_EST_TRANS");
    return result;
}

int ProtocolStack::sendInitiateResponse()
{
    if (!presentationQueuesPdu(StackEvent::PCONrespPLUS))
        return -1;
    layer(LayerIndex::Session).AcceptUpperEvent(StackEvent::SCONresp);
    const int result = layer(LayerIndex::Transport).AcceptOutgoingPDU();
    if (result >= 0)
        setStatus(StackStatus::DATA_TRANS, "ProtocolStack. INITRESP is good. Set DATA_TRANS");
    return result;
}

// Once a layer has refused the PDU, those below must not run: they would work on a TPDU queued earlier.
int ProtocolStack::sendData()
{
    int result = -1;
    for (const LayerIndex index : LayersFromTheTop) {
        result = layer(index).AcceptOutgoingPDU();
        if (result < 0)
            break;
    }
    return result;
}

bool ProtocolStack::presentationQueuesPdu(StackEvent event)
{
    const int count = GetCountOfOutgoing();
    AcceptUpperEvent(event);
    return GetCountOfOutgoing() > count;
}
