#include "osi/PLState.h"

StateId PLState::LowerEventHandler(StackEvent event)
{
    switch (event) {
    case StackEvent::SDTind:
        return SDTindHandler();
    case StackEvent::SCONreq:
        return SCONreqHandler();
    case StackEvent::SCONresp:
        return SCONrespHandler();
    case StackEvent::PCONconf:
        return PCONconfHandler();
    case StackEvent::SDISind:
        memento_.setStatus(StackStatus::STACK_CLOSED, "Presentation Layer. Get event SDISind. Set STACK_CLOSED.");
        return StateId::Sta10;
    default:
        return GetStateName();
    }
}

StateId PLState::UpperEventHandler(StackEvent event)
{
    switch (event) {
    case StackEvent::TCONreq:
        memento_.layer(LayerIndex::Session).AcceptUpperEvent(StackEvent::SCONreq);
        return GetStateName();
    case StackEvent::PCONreq:
        return PCONreqHandler();
    case StackEvent::PCONrespPLUS:
        return PCONrespPLUSHandler();
    case StackEvent::PUABreq:
        return abortOnUserRequest();
    case StackEvent::AUABreq:
        memento_.DeleteIngoingBufers();
        return AUABreqHandler();
    default:
        return GetStateName();
    }
}

StateId PLState::PDUHandler()
{
    signalLower(StackEvent::SRELreq);
    return refuse("Presentation Layer: Get unknown PDU. Set STACK_CLOSED");
}

StateId PLState::refuse(std::string_view reason)
{
    memento_.refuseIngoingPDU(reason);
    return StateId::Sta10;
}

void PLState::reportEncodingError()
{
    memento_.setLastError("Presentation Layer. Error of encoding the MMS PDU.");
}

StateId PLState::ignoreData()
{
    if (hasData())
        memento_.dropIngoingPDU();
    return GetStateName();
}
