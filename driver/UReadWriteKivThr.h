#pragma once

#include "core/EventQ.h"
#include "core/UShQueueN.h"
#include "driver/TagItem.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <mutex>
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

    /// Queues a value or an acknowledgement for the host. When the queue is full, a line thread makes room and the
    /// worker waits for it.
    void putForHost(kivMyTag record);
    /// Queues all the records, in their order, taking the lock once for as many as there is room for.
    /// They are left moved from.
    void putForHost(std::vector<kivMyTag>& records);
    /// Writes the queued records of all lines to their tags; gives the number that the host accepted. On return no
    /// thread is busy with a record that was queued before the call.
    int Write2Server();
    /// The same, but it leaves the records to a thread that is already delivering instead of waiting for it: each
    /// looks again once it has let go. `leftOver` tells whether records are left that the caller has to come back for.
    int deliverUnlessBusy(bool* leftOver = nullptr);

    /// Whether the calling thread is the worker.
    static bool onWorker();
    /// Starts the worker unless it runs.
    void startWorker();
    void wakeWorker();
    /// Asks the worker to end; 0 when it has done so within a second, else -1.
    int StopThrKivQueue();

    wylShQueue<kivMyTag> QueueSendKiv{SendSlots}; ///< To the host.
    wylShQueue<kivMyTag> QueueRecvKiv{RecvSlots}; ///< The host's writes, to the worker.

private:
    friend class ParseKivRecvQueue;
    void work();
    int deliver();
    /// Waits until the queue to the host has room again, or makes it.
    void makeRoom();

    std::atomic<int> recvClaims_{0};
    std::mutex deliveryLock_;          ///< One thread delivers at a time, so that each tag gets its values in order.
    std::vector<kivMyTag> delivering_; ///< Taken from QueueSendKiv, under deliveryLock_; kept for its capacity.

    QWaitCondition EvWakeKivQueue;
    QMutex EvWakeKivQueue_lock;
    EventQ EvWakeKivQueue_val;
    QWaitCondition EvCloseKivQueue;
    QMutex EvCloseKivQueue_lock;
    EventQ EvCloseKivQueue_val;

    std::once_flag workerStarted_;
    std::unique_ptr<ParseKivRecvQueue> HThrParseKiv = std::make_unique<ParseKivRecvQueue>(*this);
};
