#pragma once

#include "osi/ProtocolMemento.h"

#include <map>

/// One state of a layer's state machine. A handler returns the state that the layer is to be in next.
class AbstractState {
public:
    AbstractState(ProtocolMemento& memento, LayerIndex layer, StateId id) : memento_(memento), layer_(layer), id_(id) {}
    virtual ~AbstractState() = default;

    /// Adds the layer's part to the PDU being sent. Returns the outgoing count, or -1 with the PDU dropped.
    virtual int CreatePDU();
    /// Handles the newest ingoing buffer.
    virtual StateId PDUHandler() = 0;
    virtual StateId LowerEventHandler(StackEvent event) = 0;
    virtual StateId UpperEventHandler(StackEvent event) = 0;

    StateId GetStateName() const { return id_; }
    /// Closes the stack on a PDU that this state does not expect.
    StateId DefaultHandler();

protected:
    /// The PDU being received; a PDU handler always has one.
    IngoingProtocolBufer& received() { return *memento_.GetIngoingPDUToLayer(); }
    /// The event is passed on once the handler has returned and the state has changed.
    void signalUpper(StackEvent event) { memento_.record(layer_).events.forUpper = event; }
    void signalLower(StackEvent event) { memento_.record(layer_).events.forLower = event; }

    ProtocolMemento& memento_;

private:
    LayerIndex layer_;
    StateId id_;
};

/// Makes a layer's states on first request and keeps them.
class AbstractStateFactory {
public:
    explicit AbstractStateFactory(ProtocolMemento& memento) : memento_(memento) {}
    virtual ~AbstractStateFactory() = default;

    /// The layer's fallback state for an id that it does not know.
    AbstractState& GetState(StateId id);

protected:
    virtual std::unique_ptr<AbstractState> makeState(StateId id) = 0;

    ProtocolMemento& memento_;

private:
    std::map<StateId, std::unique_ptr<AbstractState>> states_;
};

/// Runs the current state's handlers, changes state and passes the raised events to the neighbours.
class AbstractProtocolLayer {
public:
    virtual ~AbstractProtocolLayer() = default;

    void AcceptIngoingPDU();
    int AcceptOutgoingPDU() { return state_->CreatePDU(); }
    void AcceptUpperEvent(StackEvent event) { advance(state_->UpperEventHandler(event)); }
    void AcceptLowerEvent(StackEvent event) { advance(state_->LowerEventHandler(event)); }
    StateId GetCurrentState() const { return state_->GetStateName(); }
    void reset() { enter(initialState_); }

protected:
    AbstractProtocolLayer(ProtocolMemento& memento, LayerIndex index, std::unique_ptr<AbstractStateFactory> factory,
                          StateId initialState);

private:
    void advance(StateId next);
    void enter(StateId id);
    void EventSender();
    AbstractProtocolLayer& neighbour(int direction);

    ProtocolMemento& memento_;
    LayerIndex index_;
    std::unique_ptr<AbstractStateFactory> factory_;
    StateId initialState_;
    AbstractState* state_ = nullptr;
};
