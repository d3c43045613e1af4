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
/// Records taken at once, so that a full queue keeps all deliverers busy.
constexpr int BatchSize = HostQueues::SendSlots / HostQueues::Deliverers;

} // namespace

void ParseKivRecvQueue::run()
{
    // Asking Qt which thread runs would give every host thread a thread object of Qt's.
    queues_.worker_ = std::this_thread::get_id();
    happensAfter(this);
    queues_.work();
    queues_.worker_ = std::thread::id();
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

void HostQueues::putForHost(kivMyTag record, LineDelivery& own)
{
    for (bool hope = true; QueueSendKiv.Put(std::move(record)) < 0; hope = makeRoom(own)) {
        if (!hope)
            return giveUp(own, 1);
    }
}

void HostQueues::putForHost(std::vector<kivMyTag>& records, LineDelivery& own)
{
    bool hope = true;
    for (auto next = records.begin(); (next += QueueSendKiv.PutMany(next, records.end())) != records.end();
         hope = makeRoom(own)) {
        if (!hope)
            return giveUp(own, static_cast<size_t>(records.end() - next));
    }
}

bool HostQueues::onWorker() const
{
    // A thread that is not the worker never finds its own id there, however late it sees the worker's.
    return worker_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

bool HostQueues::makeRoom(LineDelivery& own)
{
    if (onWorker()) {
        // The line's own thread makes room for it, unless memory is short while it finishes.
        if (own.cannotWait())
            return false;
        QThread::msleep(RoomWaitMs);
        return true;
    }
    // Else whichever thread delivers makes room; the caller tries again when one has. A thread that delivered
    // itself knows whether memory allowed it.
    return !deliverOrAwaitSlot(own) || !own.cannotWait();
}

void HostQueues::giveUp(LineDelivery& own, size_t records) noexcept
{
    own.giveUp(records);
    // The worker calls the host for nothing but its log, and without the host's clock it could flood it: the line's
    // thread tells of the records that the worker drops as it leaves.
    if (!onWorker())
        own.tellOfGivingUp(false);
}

std::optional<int> HostQueues::deliverOrAwaitSlot(LineDelivery& own)
{
    const uint64_t seen = delivererLeft_.enter();
    const Deliverer deliverer(*this);
    if (!deliverer)
        delivererLeft_.await(seen);
    delivererLeft_.leave();
    if (!deliverer)
        return std::nullopt;
    return deliver(own);
}

HostQueues::Deliverer::Deliverer(HostQueues& queues) : queues_(queues)
{
    for (int others = queues.deliverers_; others < Deliverers && !granted_;)
        granted_ = queues.deliverers_.compare_exchange_weak(others, others + 1);
}

HostQueues::Deliverer::~Deliverer()
{
    if (!granted_)
        return;
    --queues_.deliverers_;
    queues_.delivererLeft_.announce();
}

int HostQueues::Write2Server(LineDelivery& own)
{
    std::optional<int> accepted;
    while (!accepted)
        accepted = deliverOrAwaitSlot(own);
    return *accepted + deliverUnlessBusy(own);
}

int HostQueues::deliverUnlessBusy(LineDelivery& own, bool* leftOver)
{
    int accepted = 0;
    for (int round = 0; round < DeliveryRounds && QueueSendKiv.Count() > 0; ++round) {
        const Deliverer deliverer(*this);
        if (!deliverer) {
            if (leftOver)
                *leftOver = false; // The threads that deliver will look again.
            return accepted;
        }
        accepted += deliver(own);
    }
    if (leftOver)
        *leftOver = QueueSendKiv.Count() > 0;
    return accepted;
}

int HostQueues::deliver(LineDelivery& own)
{
    int accepted = 0;
    // Other lines may keep the queue filled, and this one has work of its own to return to.
    for (int taken = 0; taken < SendSlots;) {
        own.batch.clear();
        own.turns.clear();
        own.held.clear();
        const int most = std::min({BatchSize, SendSlots - taken, QueueSendKiv.Count()});
        if (most == 0)
            break;
        if (!own.reserveBatch(static_cast<size_t>(most)))
            break;
        const int batch = QueueSendKiv.GetMany(own.batch, most, [&own](const kivMyTag& record) {
            own.turns.push_back(record.owner->delivery().nextTurn());
        });
        if (batch == 0)
            break;
        taken += batch;
        for (size_t index = 0; index < own.batch.size(); ++index) {
            const std::optional<int> written = writeInTurn(own, index);
            if (!written)
                own.held.push_back(index);
            accepted += written.value_or(0);
        }
        accepted += writeHeld(own);
    }
    own.batch.clear();
    return accepted;
}

std::optional<int> HostQueues::writeInTurn(LineDelivery& own, size_t index) noexcept
{
    kivMyTag& record = own.batch[index];
    return record.owner->delivery().writeInTurn(record, own.turns[index], progress_);
}

int HostQueues::writeHeld(LineDelivery& own)
{
    int accepted = 0;
    while (!own.held.empty()) {
        const uint64_t seen = progress_.enter();
        // Those still held move to the front, so that no memory is needed.
        size_t kept = 0;
        for (const size_t index : own.held) {
            const std::optional<int> written = writeInTurn(own, index);
            if (!written)
                own.held[kept++] = index;
            accepted += written.value_or(0);
        }
        if (kept == own.held.size())
            progress_.await(seen);
        own.held.resize(kept);
        progress_.leave();
    }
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
