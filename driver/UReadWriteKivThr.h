#pragma once

#include "core/EventQ.h"
#include "core/UShQueueN.h"
#include "driver/LineDelivery.h"
#include "driver/TagItem.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class HostQueues;

/// The worker thread, which keeps the admission of commands off the line threads.
class ParseKivRecvQueue : public QThread {
public:
    explicit ParseKivRecvQueue(HostQueues& queues) : queues_(queues) {}

private:
    void run() override;

    HostQueues& queues_;
};

/// What the running lines of the process share: the two queues between them and the host, and the worker thread.
/// It is made for the first line and goes, with its thread, when the last lets go of it.
class HostQueues {
public:
    static constexpr int SendSlots = 2048;
    static constexpr int RecvSlots = 512;
    /// Threads that deliver at once; more would only take the queue's lock from each other.
    static constexpr int Deliverers = 4;

    /// A slot of QueueRecvKiv that no other line takes while this lives. It is no lock, so a line that the host keeps
    /// waiting meanwhile holds up nobody.
    class RecvSlot {
    public:
        explicit RecvSlot(HostQueues& queues);
        RecvSlot(const RecvSlot&) = delete;
        RecvSlot& operator=(const RecvSlot&) = delete;
        ~RecvSlot() { --queues_.recvClaims_; }

        /// False when the queue had none left.
        explicit operator bool() const { return granted_; }

    private:
        HostQueues& queues_;
        bool granted_ = false;
    };

    static std::shared_ptr<HostQueues> shared();
    HostQueues();
    ~HostQueues();

    /// Queues a value or an acknowledgement for the host. When the queue is full, a line thread makes room (`own` is
    /// the delivery of the line whose record it is) and the worker waits for it; but once the host finishes the line,
    /// a record for which memory is too short to make room is dropped (LineDelivery::cannotWait).
    void putForHost(kivMyTag record, LineDelivery& own);
    /// Queues all the records, in their order, taking the lock once for as many as there is room for.
    /// They are left moved from, and so are those dropped.
    void putForHost(std::vector<kivMyTag>& records, LineDelivery& own);
    /// Writes the queued records of all lines to their tags, on the thread of the line whose delivery `own` is; gives
    /// the number that the host accepted. On return every record that was queued before the call has been taken, by
    /// this thread or another; LineDelivery::idle tells when a line's are all written.
    int Write2Server(LineDelivery& own);
    /// The same, but it leaves the records to the threads that are already delivering when they are enough, instead
    /// of waiting for one of them to finish: each looks again before it returns. `leftOver` tells whether records are
    /// left that the caller has to come back for.
    int deliverUnlessBusy(LineDelivery& own, bool* leftOver = nullptr);

    /// Whether the calling thread is the worker.
    bool onWorker() const;
    /// Starts the worker unless it runs.
    void startWorker();
    void wakeWorker();
    /// Asks the worker to end; 0 when it has done so within a second, else -1.
    int StopThrKivQueue();

    wylShQueue<kivMyTag> QueueSendKiv{SendSlots}; ///< To the host.
    wylShQueue<kivMyTag> QueueRecvKiv{RecvSlots}; ///< The host's writes, to the worker.

private:
    friend class ParseKivRecvQueue;
    /// The right of a thread to deliver while it lives, unless enough others have it.
    class Deliverer {
    public:
        explicit Deliverer(HostQueues& queues);
        Deliverer(const Deliverer&) = delete;
        Deliverer& operator=(const Deliverer&) = delete;
        ~Deliverer();

        explicit operator bool() const { return granted_; }

    private:
        HostQueues& queues_;
        bool granted_ = false;
    };

    void work();
    int deliver(LineDelivery& own);
    /// Writes a record of the batch of `own`, or keeps it with its line; nothing when neither could be done.
    std::optional<int> writeInTurn(LineDelivery& own, size_t index) noexcept;
    /// Writes the held records as their lines make room.
    int writeHeld(LineDelivery& own);
    /// Makes room in the queue to the host, or waits until a thread that delivers has made some; false when the
    /// record cannot wait for room.
    bool makeRoom(LineDelivery& own);
    /// Drops records of the line of `own` that cannot wait for room.
    void giveUp(LineDelivery& own, size_t records) noexcept;
    /// Delivers when fewer than Deliverers threads do, and gives what the host accepted; else waits until one of them
    /// has finished, and gives nothing.
    std::optional<int> deliverOrAwaitSlot(LineDelivery& own);

    std::atomic<int> recvClaims_{0};
    std::atomic<int> deliverers_{0};
    /// While it runs. Not a thread_local: that would be dynamic TLS in a library that the host loads, which the thread
    /// sanitizer of our compiler mis-sizes.
    std::atomic<std::thread::id> worker_{};
    DeliveryProgress progress_; ///< Turns of the lines.
    DeliveryProgress delivererLeft_;

    QWaitCondition EvWakeKivQueue;
    QMutex EvWakeKivQueue_lock;
    EventQ EvWakeKivQueue_val;
    QWaitCondition EvCloseKivQueue;
    QMutex EvCloseKivQueue_lock;
    EventQ EvCloseKivQueue_val;

    std::once_flag workerStarted_;
    std::unique_ptr<ParseKivRecvQueue> HThrParseKiv = std::make_unique<ParseKivRecvQueue>(*this);
};
