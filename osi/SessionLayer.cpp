// The initiator goes Sta01, Sta01B, Sta02A, Sta713; the responder Sta01, Sta01C, Sta08, Sta713.

#include "osi/SessionLayer.h"

#include "osi/SLState.h"

namespace {

class Sta01 final : public SLState {
public:
    using SLState::SLState;

    StateId SCONreqHandler() override
    {
        signalLower(StackEvent::TCONreq);
        return StateId::Sta01B;
    }

    StateId TCONindHandler() override
    {
        signalLower(StackEvent::TCONresp);
        return StateId::Sta01C;
    }
};

class Sta01B final : public SLState {
public:
    using SLState::SLState;

    StateId TCONconfHandler() override
    {
        prepend(factory_.connectHeader(memento_.outgoingSize()));
        return StateId::Sta02A;
    }
};

class Sta02A final : public SLState {
public:
    using SLState::SLState;

    StateId ACHandler() override { return deliverConnectData(StackEvent::SCONresp, StateId::Sta713); }
};

class Sta01C final : public SLState {
public:
    using SLState::SLState;

    StateId CNHandler() override { return deliverConnectData(StackEvent::SCONreq, StateId::Sta08); }
    StateId ACHandler() override { return hangUp(); }
    StateId GTHandler() override { return hangUp(); }
    StateId DTHandler() override { return hangUp(); }

private:
    StateId hangUp()
    {
        memento_.dropIngoingPDU();
        return disconnectTransport();
    }
};

class Sta08 final : public SLState {
public:
    using SLState::SLState;

    StateId SCONrespHandler() override
    {
        prepend(factory_.acceptHeader(memento_.outgoingSize()));
        return StateId::Sta713;
    }
};

class Sta713 final : public SLState {
public:
    using SLState::SLState;

    int CreatePDU() override
    {
        memento_.prependToOutgoing(Spdu::DataHeader.data(), Spdu::DataHeader.size());
        return memento_.GetCountOfOutgoing();
    }

    StateId GTHandler() override
    {
        received().Strip(EmptySpduLength);
        return StateId::Sta713;
    }

    StateId DTHandler() override
    {
        received().Strip(EmptySpduLength);
        deliver(StackEvent::SDTind);
        return StateId::Sta713;
    }

private:
    static constexpr size_t EmptySpduLength = 2;
};

class SessionStateFactory final : public AbstractStateFactory {
public:
    using AbstractStateFactory::AbstractStateFactory;

private:
    std::unique_ptr<AbstractState> makeState(StateId id) override
    {
        switch (id) {
        case StateId::Sta01B:
            return std::make_unique<Sta01B>(memento_, spdus_, id);
        case StateId::Sta01C:
            return std::make_unique<Sta01C>(memento_, spdus_, id);
        case StateId::Sta02A:
            return std::make_unique<Sta02A>(memento_, spdus_, id);
        case StateId::Sta08:
            return std::make_unique<Sta08>(memento_, spdus_, id);
        case StateId::Sta713:
            return std::make_unique<Sta713>(memento_, spdus_, id);
        default:
            return std::make_unique<Sta01>(memento_, spdus_, StateId::Sta01);
        }
    }

    SPDUFactory spdus_;
};

} // namespace

SessionLayer::SessionLayer(ProtocolMemento& memento)
    : AbstractProtocolLayer(memento, LayerIndex::Session, std::make_unique<SessionStateFactory>(memento),
                            StateId::Sta01)
{
}
