// Events from below the transport layer. The line raises none: it resets the stack when its channel fails.

#include "osi/TLState.h"

StateId TLState::LowerEventHandler(StackEvent event)
{
    switch (event) {
    case StackEvent::NCONconf:
        return NCONconfHandler();
    case StackEvent::NRSTind:
        return NRSTindHandler();
    case StackEvent::NDISind:
        memento_.DeleteIngoingBufers();
        return NDISindHandler();
    default:
        memento_.refuseIngoingPDU("Transport Layer. Get unknown network event. Set STACK_CLOSED.");
        return indicateDisconnect();
    }
}

StateId TLState::NDISindHandler()
{
    close("Transport Layer. TLState::NDISindHandler. Set STACK_CLOSED.");
    return indicateDisconnect();
}
