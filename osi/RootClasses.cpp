#include "osi/RootClasses.h"

#include <utility>

int AbstractState::CreatePDU()
{
    memento_.DeleteLastOutgoingPDU();
    return -1;
}

StateId AbstractState::DefaultHandler()
{
    memento_.refuseIngoingPDU(
        "AbstractState. Get PDU, but the layer of ProtocolStack is in inaccessible state. Set STACK_CLOSED.");
    return id_;
}

AbstractState& AbstractStateFactory::GetState(StateId id)
{
    auto& state = states_[id];
    if (!state)
        state = makeState(id);
    return *state;
}

AbstractProtocolLayer::AbstractProtocolLayer(ProtocolMemento& memento, LayerIndex index,
                                             std::unique_ptr<AbstractStateFactory> factory, StateId initialState)
    : memento_(memento), index_(index), factory_(std::move(factory)), initialState_(initialState)
{
    reset();
}

void AbstractProtocolLayer::AcceptIngoingPDU()
{
    memento_.userPduReady = false;
    advance(state_->PDUHandler());
}

void AbstractProtocolLayer::advance(StateId next)
{
    if (next != GetCurrentState())
        enter(next);
    EventSender();
}

void AbstractProtocolLayer::enter(StateId id)
{
    state_ = &factory_->GetState(id);
    memento_.record(index_).state = GetCurrentState();
}

void AbstractProtocolLayer::EventSender()
{
    EventHolder& events = memento_.record(index_).events;
    if (events.forLower != StackEvent::None)
        neighbour(-1).AcceptUpperEvent(std::exchange(events.forLower, StackEvent::None));
    if (events.forUpper != StackEvent::None)
        neighbour(+1).AcceptLowerEvent(std::exchange(events.forUpper, StackEvent::None));
}

AbstractProtocolLayer& AbstractProtocolLayer::neighbour(int direction)
{
    return memento_.layer(static_cast<LayerIndex>(static_cast<int>(index_) + direction));
}
