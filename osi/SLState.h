#pragma once

#include "osi/RootClasses.h"
#include "osi/SPDUFactory.h"

/// A state of the session layer: sorts SPDUs and events to their handlers.
class SLState : public AbstractState {
public:
    SLState(ProtocolMemento& memento, const SPDUFactory& factory, StateId id)
        : AbstractState(memento, LayerIndex::Session, id), factory_(factory)
    {
    }

    StateId PDUHandler() override;
    StateId LowerEventHandler(StackEvent event) override;
    StateId UpperEventHandler(StackEvent event) override;

    virtual StateId SCONreqHandler() { return GetStateName(); }
    virtual StateId SCONrespHandler() { return GetStateName(); }
    virtual StateId SRELreqHandler() { return disconnectTransport(); }
    virtual StateId TCONindHandler() { return GetStateName(); }
    virtual StateId TCONconfHandler() { return GetStateName(); }
    virtual StateId ACHandler() { return DefaultHandler(); }
    virtual StateId CNHandler() { return DefaultHandler(); }
    virtual StateId DTHandler() { return DefaultHandler(); }
    virtual StateId GTHandler() { return DefaultHandler(); }

protected:
    void prepend(const ByteString& header) { memento_.prependToOutgoing(header.data(), header.size()); }
    /// Hands the user data of the received CN or AC up with the event and gives `next`, or refuses an SPDU without.
    StateId deliverConnectData(StackEvent event, StateId next);
    void deliver(StackEvent event);
    StateId disconnectTransport();
    StateId indicateDisconnect();

    const SPDUFactory& factory_;

private:
    StateId receiveData();
    StateId receiveAbort();
    StateId refuseUnknownSpdu();
    StateId sendAbort();
};
