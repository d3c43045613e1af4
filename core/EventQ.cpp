#include "core/EventQ.h"

#include "core/ThreadAnnotations.h"

#include <QMutex>
#include <QWaitCondition>

namespace {

constexpr int HighestEventIndex = 2;

/// Holds an event's mutex for a scope, in sight of ThreadSanitizer.
class EventLock {
public:
    explicit EventLock(QMutex& mutex) : mutex_(mutex)
    {
        mutex_.lock();
        happensAfter(&mutex_);
    }

    ~EventLock()
    {
        happensBefore(&mutex_);
        mutex_.unlock();
    }

    void wait(QWaitCondition& condition, unsigned long ms)
    {
        happensBefore(&mutex_);
        condition.wait(&mutex_, ms);
        happensAfter(&mutex_);
    }

private:
    QMutex& mutex_;
};

} // namespace

int EventQ::Create(int maxIndex)
{
    if (maxIndex < 0 || maxIndex > HighestEventIndex)
        return -1;
    // Cleared first: whoever sees the word created may signal at once.
    bits_ = 0;
    maxIndex_ = maxIndex;
    return 0;
}

int EventQ::SetEvent(int index, QMutex& mutex)
{
    if (!allows(index))
        return -1;
    const EventLock lock(mutex);
    bits_ |= 1u << index;
    return 0;
}

int EventQ::GetEvent(int index) const
{
    return allows(index) ? bits_ & 1 << index : -1;
}

int EventQ::ResetEvent(int index)
{
    if (!allows(index))
        return -1;
    bits_ &= ~(1u << index);
    return 0;
}

bool signalEvent(QWaitCondition& condition, QMutex& mutex, EventQ& flags, int index)
{
    const bool set = flags.SetEvent(index, mutex) == 0;
    condition.wakeOne();
    return set;
}

bool waitForEvent(QWaitCondition& condition, QMutex& mutex, EventQ& flags, int index, unsigned long ms)
{
    EventLock lock(mutex);
    if (ms > 0 && flags.GetEvent(index) <= 0)
        lock.wait(condition, ms);
    const bool wasSet = flags.GetEvent(index) > 0;
    flags.ResetEvent(index);
    return wasSet;
}
