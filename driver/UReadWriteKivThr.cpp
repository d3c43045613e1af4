#include "driver/UReadWriteKivThr.h"

#include "core/ThreadAnnotations.h"
#include "driver/CClient61850.h"

#include <cstdio>

namespace {

constexpr int TheEvent = 0;
constexpr int RecordsPerPass = 20;
/// The close is looked at, not waited for: a wait there would hold up a write that comes meanwhile, whose wake goes to
/// the other event. StopThrKivQueue wakes the worker through that one as well.
constexpr unsigned long CloseWaitMs = 0;
constexpr unsigned long WakeWaitMs = 1000;
constexpr unsigned long RoomWaitMs = 1;
constexpr unsigned long StopWaitMs = 1000;
/// Of delivery, each of at most a queue's worth, before a thread returns to its own work.
constexpr int DeliveryRounds = 4;

/// Set on the worker only; asking Qt would give every host thread a thread object of Qt's.
thread_local bool isWorker = false;

} // namespace

void ParseKivRecvQueue::run()
{
    isWorker = true;
    happensAfter(this);
    queues_.work();
    happensBefore(this);
}

HostQueues::RecvSlot::RecvSlot(HostQueues& queues) : queues_(queues)
{
    // In this order: a claim that has ended before ours shows in the count.
    const int claims = ++queues.recvClaims_;
    granted_ = claims + queues.QueueRecvKiv.Count() <= RecvSlots;
}

std::shared_ptr<HostQueues> HostQueues::shared()
{
    static std::mutex mutex;
    static std::weak_ptr<HostQueues> current;
    const std::lock_guard guard(mutex);
    auto queues = current.lock();
    if (!queues)
        current = queues = std::make_shared<HostQueues>();
    return queues;
}

HostQueues::HostQueues()
{
    EvWakeKivQueue_val.Create(1);
    EvCloseKivQueue_val.Create(1);
}

HostQueues::~HostQueues()
{
    // The library may be unloaded next, so the thread has to be gone however long that takes.
    if (StopThrKivQueue() < 0)
        HThrParseKiv->wait();
    happensAfter(HThrParseKiv.get());
    withinQt([this] { HThrParseKiv.reset(); });
}

void HostQueues::putForHost(kivMyTag record)
{
    while (QueueSendKiv.Put(std::move(record)) < 0)
        makeRoom();
}

void HostQueues::putForHost(std::vector<kivMyTag>& records)
{
    for (auto next = records.begin(); (next += QueueSendKiv.PutMany(next, records.end())) != records.end();)
        makeRoom();
}

bool HostQueues::onWorker()
{
    return isWorker;
}

void HostQueues::makeRoom()
{
    if (onWorker())
        QThread::msleep(RoomWaitMs);
    else
        Write2Server();
}

int HostQueues::Write2Server()
{
    int accepted = 0;
    {
        const std::lock_guard guard(deliveryLock_);
        accepted = deliver();
    }
    return accepted + deliverUnlessBusy();
}

int HostQueues::deliverUnlessBusy(bool* leftOver)
{
    int accepted = 0;
    for (int round = 0; round < DeliveryRounds && QueueSendKiv.Count() > 0; ++round) {
        const std::unique_lock guard(deliveryLock_, std::try_to_lock);
        if (!guard) {
            if (leftOver)
                *leftOver = false; // The thread that delivers will look again.
            return accepted;
        }
        accepted += deliver();
    }
    if (leftOver)
        *leftOver = QueueSendKiv.Count() > 0;
    return accepted;
}

int HostQueues::deliver()
{
    int accepted = 0;
    // Other lines may keep the queue filled, and this one has work of its own to return to.
    for (int taken = 0; taken < SendSlots;) {
        delivering_.clear();
        const int batch = QueueSendKiv.GetMany(delivering_, SendSlots - taken);
        if (batch == 0)
            break;
        taken += batch;
        for (const kivMyTag& record : delivering_)
            accepted += record.owner->writeToHost(record) ? 1 : 0;
    }
    delivering_.clear();
    return accepted;
}

void HostQueues::startWorker()
{
    std::call_once(workerStarted_, [this] {
        happensBefore(HThrParseKiv.get());
        HThrParseKiv->start(QThread::InheritPriority);
    });
}

void HostQueues::wakeWorker()
{
    signalEvent(EvWakeKivQueue, EvWakeKivQueue_lock, EvWakeKivQueue_val, TheEvent);
}

int HostQueues::StopThrKivQueue()
{
    signalEvent(EvCloseKivQueue, EvCloseKivQueue_lock, EvCloseKivQueue_val, TheEvent);
    wakeWorker();
    if (HThrParseKiv->wait(StopWaitMs))
        return 0;
    std::puts("HThrParseKiv<>0");
    return -1;
}

void HostQueues::work()
{
    const auto unlessBusy = [this](unsigned long ms) { return QueueRecvKiv.Count() > 0 ? 0 : ms; };
    while (!waitForEvent(EvCloseKivQueue, EvCloseKivQueue_lock, EvCloseKivQueue_val, TheEvent, CloseWaitMs)) {
        waitForEvent(EvWakeKivQueue, EvWakeKivQueue_lock, EvWakeKivQueue_val, TheEvent, unlessBusy(WakeWaitMs));
        kivMyTag record;
        for (int taken = 0; taken < RecordsPerPass && QueueRecvKiv.Get(record) >= 0; ++taken)
            record.owner->ParseBufKiv(record);
    }
    std::puts("Thread ParseKivRecvQueue: EVENT on close ");
}
