/*
 * Hands out one process-wide event, created on first use, and signals status changes through it
 * with flag 1.
 */
#include "ied/StatusEvent.h"

std::shared_ptr<StatusEvent> StatusEvent::shared()
{
    static const auto event = std::make_shared<StatusEvent>();
    return event;
}

void StatusEvent::signal()
{
    constexpr int StatusFlag = 1;
    signalEvent(EvAppCmd_IedStatus, EvAppCmd_IedStatus_lock, EvAppCmd_IedStatus_val, StatusFlag);
}
