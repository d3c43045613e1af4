#pragma once

// Events and locks of the process that no line uses. Each is made on first use.

#include "core/EventQ.h"
#include "core/QOptex.h"

#include <QMutex>
#include <QWaitCondition>

/// The three parts of an event that keeps a wake which comes while nobody waits.
struct WakeEvent {
    QWaitCondition condition;
    QMutex lock;
    EventQ flags;
};

inline WakeEvent& EvWakeCloseFileQueue()
{
    static WakeEvent event;
    return event;
}

/// Signalled by ConcludeClient, once somebody has created its flags.
inline WakeEvent& EvConcUnconf()
{
    static WakeEvent event;
    return event;
}

/// Guards ListSigChange.
inline QOptex& CrSecData()
{
    static QOptex lock;
    return lock;
}

/// For whoever provides a GlobBuf.
inline QOptex& CrSecGlobBuf()
{
    static QOptex lock;
    return lock;
}
