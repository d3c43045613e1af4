#pragma once

#include "core/EventQ.h"

#include <QMutex>
#include <QWaitCondition>

#include <memory>

/// The event that every IED signals when its status changes.
struct StatusEvent {
    /// The one of the process; it lives as long as anybody holds it.
    static std::shared_ptr<StatusEvent> shared();

    void signal();

    QWaitCondition EvAppCmd_IedStatus;
    QMutex EvAppCmd_IedStatus_lock;
    EventQ EvAppCmd_IedStatus_val;
};
