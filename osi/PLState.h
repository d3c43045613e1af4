#pragma once

#include "osi/RootClasses.h"

class PPDUFactory;

/// A state of the presentation layer. Received data reaches it with the session's events.
class PLState : public AbstractState {
public:
    PLState(ProtocolMemento& memento, PPDUFactory& factory, StateId id)
        : AbstractState(memento, LayerIndex::Presentation, id), factory_(factory)
    {
    }

    /// Unlike in the layers below, no buffer has been queued yet that a refusal would have to drop.
    int CreatePDU() override { return -1; }
    StateId PDUHandler() override;
    StateId LowerEventHandler(StackEvent event) override;
    StateId UpperEventHandler(StackEvent event) override;

    virtual StateId PCONreqHandler() { return GetStateName(); }
    virtual StateId PCONrespPLUSHandler() { return GetStateName(); }
    virtual StateId SCONreqHandler() { return ignoreData(); }
    virtual StateId SCONrespHandler() { return ignoreData(); }
    virtual StateId SDTindHandler() { return ignoreData(); }
    virtual StateId PCONconfHandler() { return GetStateName(); }

    StateId PUABreqHandler();
    StateId AUABreqHandler();
    StateId ARUHandler();

protected:
    bool hasData() const { return memento_.userPduReady && !memento_.IngoingQueueIsEmpty(); }
    StateId refuse(std::string_view reason);
    void reportEncodingError();

    PPDUFactory& factory_;

private:
    /// Data that is not unwrapped must not reach the user as an MMS PDU.
    StateId ignoreData();
    StateId abortOnUserRequest();
};
