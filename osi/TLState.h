#pragma once

#include "osi/RootClasses.h"
#include "osi/TPDUFactory.h"

/// A state of the transport layer: sorts TPDUs and events to their handlers.
class TLState : public AbstractState {
public:
    TLState(ProtocolMemento& memento, TPDUFactory& factory, StateId id)
        : AbstractState(memento, LayerIndex::Transport, id), factory_(factory)
    {
    }

    StateId PDUHandler() override;
    StateId LowerEventHandler(StackEvent event) override;
    StateId UpperEventHandler(StackEvent event) override;

    virtual StateId TCONreqHandler() { return GetStateName(); }
    virtual StateId TCONrespHandler() { return GetStateName(); }
    virtual StateId TDTreqHandler() { return GetStateName(); }
    virtual StateId TDISreqHandler();
    virtual StateId NDISindHandler();
    virtual StateId NCONconfHandler() { return GetStateName(); }
    virtual StateId NRSTindHandler() { return GetStateName(); }
    virtual StateId CRHandler() { return DefaultHandler(); }
    virtual StateId CCHandler() { return DefaultHandler(); }
    virtual StateId DTHandler() { return DefaultHandler(); }

protected:
    void queue(const Tpdu::Connect& tpdu) { memento_.AcceptOutgoingPDU(tpdu.data(), tpdu.size()); }
    /// Takes the parameters of the received CR or CC and removes it. False when its header is not whole.
    bool takeConnectParameters();
    StateId close(std::string_view reason);
    StateId indicateDisconnect();
    StateId peerDisconnected();

    TPDUFactory& factory_;
};
