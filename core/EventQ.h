#pragma once

#include <atomic>
#include <cstdint>

class QMutex;
class QWaitCondition;

/// A word of event flags. With a wait condition and its mutex it forms an event that keeps a wake which comes
/// while nobody waits. An index outside 0..MaxIndex() gives -1 and does nothing.
class EventQ {
public:
    /// Allows the events 0..maxIndex, at most 0..2, and clears them all.
    int Create(int maxIndex);
    /// 0 until Create.
    int MaxIndex() const { return maxIndex_; }

    /// Sets the flag while holding the event's mutex.
    int SetEvent(int index, QMutex& mutex);
    /// 1 << index when set, otherwise 0.
    int GetEvent(int index) const;
    /// The caller holds the event's mutex.
    int ResetEvent(int index);
    bool IsEvents() const { return bits_ != 0; }

private:
    bool allows(int index) const { return index >= 0 && index <= maxIndex_; }

    std::atomic<std::uint16_t> bits_{0};
    std::atomic<int> maxIndex_{0};
};

/// Sets the flag and wakes one waiter; whether the flag could be set. The wake comes either way.
bool signalEvent(QWaitCondition& condition, QMutex& mutex, EventQ& flags, int index);
/// Waits up to ms unless the flag is set already, then clears it; whether it was set.
/// False need not mean a time-out: the wake of a signal that an earlier wait consumed may end this one early.
bool waitForEvent(QWaitCondition& condition, QMutex& mutex, EventQ& flags, int index, unsigned long ms);
