// The initiator goes Sta10, Sta11, StaT0; the responder Sta10, Sta12, StaT0.

#include "osi/PresentationLayer.h"

#include "osi/PLState.h"
#include "osi/PPDUFactory.h"
#include "osi/PPDUUnwrapping.h"

namespace {

class Sta10 final : public PLState {
public:
    using PLState::PLState;

    StateId PCONreqHandler() override
    {
        if (factory_.GetCP())
            return StateId::Sta11;
        reportEncodingError();
        return StateId::Sta10;
    }

    StateId SCONreqHandler() override
    {
        if (!hasData())
            return StateId::Sta10;
        if (!unwrapCP(received(), factory_.presentationContextId))
            return refuse("Presentation Layer in state Sta10. Error of decoding CP. Set STACK_CLOSED.");
        if (!unwrapAARQ(received()))
            return refuse("Association Layer in state Sta10. Error of decoding AARQ. Set STACK_CLOSED.");
        memento_.setLastError("Presentation Layer in state Sta10. CP and AARQ are correct.");
        return StateId::Sta12;
    }
};

class Sta11 final : public PLState {
public:
    using PLState::PLState;

    // The results in the CPA and the AARE are not examined: a refusal is judged by the MMS PDU that it carries.
    StateId SCONrespHandler() override
    {
        if (!hasData())
            return DefaultHandler();
        if (!unwrapCPA(received()))
            return refuse("Presentation Layer in state Sta11. Error of decoding CPA. Set STACK_CLOSED.");
        if (!unwrapAARE(received()))
            return refuse("Association Layer in state Sta11. Error of decoding AARE. Set STACK_CLOSED.");
        memento_.setStatus(StackStatus::DATA_TRANS,
                           "Presentation Layer in state Sta11. Get event SCONresp (CPA + AARE). Set DATA_TRANS.");
        return StateId::StaT0;
    }
};

class Sta12 final : public PLState {
public:
    using PLState::PLState;

    StateId PCONrespPLUSHandler() override
    {
        if (factory_.getCPA())
            return StateId::StaT0;
        reportEncodingError();
        return StateId::Sta12;
    }
};

class StaT0 final : public PLState {
public:
    using PLState::PLState;

    int CreatePDU() override
    {
        if (factory_.getDt())
            return memento_.GetCountOfOutgoing();
        reportEncodingError();
        return -1;
    }

    StateId SDTindHandler() override
    {
        if (!hasData())
            return StateId::Sta10;
        if (!unwrapCPC(received()))
            return refuse("Presentation Layer. Error of decoding CPC. Set STACK_CLOSED.");
        return StateId::StaT0;
    }
};

class PresentationStateFactory final : public AbstractStateFactory {
public:
    explicit PresentationStateFactory(ProtocolMemento& memento) : AbstractStateFactory(memento), ppdus_(memento) {}

private:
    std::unique_ptr<AbstractState> makeState(StateId id) override
    {
        switch (id) {
        case StateId::Sta11:
            return std::make_unique<Sta11>(memento_, ppdus_, id);
        case StateId::Sta12:
            return std::make_unique<Sta12>(memento_, ppdus_, id);
        case StateId::StaT0:
            return std::make_unique<StaT0>(memento_, ppdus_, id);
        default:
            return std::make_unique<Sta10>(memento_, ppdus_, StateId::Sta10);
        }
    }

    PPDUFactory ppdus_;
};

} // namespace

PresentationLayer::PresentationLayer(ProtocolMemento& memento)
    : AbstractProtocolLayer(memento, LayerIndex::Presentation, std::make_unique<PresentationStateFactory>(memento),
                            StateId::Sta10)
{
}
