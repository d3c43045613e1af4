#pragma once

#include "driver/TagItem.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class CKivProtocol;

/// Wakes the threads that wait for something to change, such as a turn to end: a thread that holds records for which
/// their line has no room waits for one.
class DeliveryProgress {
public:
    /// To be called before the attempt that the wait is for, and left after the wait or instead of it.
    uint64_t enter();
    void await(uint64_t seen);
    void leave() { --waiting_; }
    /// After it has changed.
    void announce();

private:
    std::atomic<int> waiting_{0};
    std::atomic<uint64_t> changes_{0}; ///< Counted only while somebody waits; changed under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
};

/// A line's part in the delivery to the host, where several threads deliver at once. A record that one of them takes
/// from QueueSendKiv gets the next turn of its line, in the queue's order, and goes to the host in that turn: written
/// by the thread that holds it when the turn has come, or else kept here for the thread that ends the turn before. So
/// each tag gets its values in order, and no thread waits for another unless a line's host calls are held up.
class LineDelivery {
public:
    /// Records of a line kept ahead of their turn; a thread with another waits, as the lines do for a full queue.
    static constexpr size_t MostEarly = 256;

    explicit LineDelivery(const CKivProtocol& owner) : line(owner) {}

    /// Of a record of this line; to be called under the lock of the queue that the record is taken from.
    uint64_t nextTurn() { return issued_.fetch_add(1, std::memory_order_relaxed); }
    /// Writes the record to its tag now, with any others of the line whose turn follows, or keeps it (moved from) for
    /// the thread whose turn comes first; gives the number of records that the host accepted. Nothing, and the record
    /// is untouched, when there is no room to keep it, or no memory.
    std::optional<int> writeInTurn(kivMyTag& record, uint64_t turn, DeliveryProgress& progress) noexcept;
    /// Whether every record of the line that was taken has been written.
    bool idle();

    /// Room in the three below for a batch of this many, so that a record taken from the queue, whose turn has then
    /// begun, needs no memory before it is written; false when there is none, which the line's log hears of at most
    /// once a second. By the line's own thread, as the three are.
    bool reserveBatch(size_t most) noexcept;
    /// Whether the last batch that the line's thread wanted found no memory.
    bool lacksMemory() const { return lacksMemory_; }
    /// Whether a record of the line for which the queue has no room can wait no longer: the host finishes the line,
    /// and memory is too short for the deliveries that would make room, now as at the last batch. From any thread.
    bool cannotWait() const;
    /// Counts records of the line that could not wait, and were dropped. From any thread.
    void giveUp(size_t records) noexcept;
    /// Tells the line's log how many were dropped since it last heard, without an allocation: at most once a second,
    /// unless the line is at its end. By the line's own thread.
    void tellOfGivingUp(bool atEnd) noexcept;

    /// Taken by the line's own thread when it delivers, of all lines, with their turns, and those of them that are
    /// left to write; kept for their capacity.
    std::vector<kivMyTag> batch;
    std::vector<uint64_t> turns;
    std::vector<size_t> held;
    const CKivProtocol& line; ///< Whose log hears of a delivery that fails.

private:
    void tellOfShortage() noexcept;
    bool memoryIsBack() const noexcept;
    /// Records that memory must hold again before a finishing line waits for room once more.
    static constexpr size_t ProbedRecords = 64;
    /// Whether the log may hear again, a second after it last did by `told`, or `always`; notes the tick if so.
    bool mayTellAgain(std::optional<uint32_t>& told, bool always) const noexcept;

    // By the line's own thread, except where said.
    mutable std::atomic<bool> lacksMemory_{false}; ///< Read by the worker too.
    std::optional<uint32_t> toldOfShortage_;       ///< The host's tick when the log last heard of it.
    std::optional<uint32_t> toldOfGivingUp_;       ///< The same, of records dropped.
    std::atomic<size_t> givenUp_{0};               ///< Since then; also by the worker.

    // Under lock_.
    bool keepEarly(kivMyTag& record, uint64_t turn) noexcept;
    /// The record of the turn that has come, when it is here.
    bool takeEarly(kivMyTag& next);

    std::atomic<uint64_t> issued_{0};
    std::mutex lock_;
    uint64_t done_ = 0;                                ///< Turns that have ended.
    bool writing_ = false;                             ///< A thread is in the line's turn.
    std::vector<std::pair<uint64_t, kivMyTag>> early_; ///< Records taken before their turn, by turn, from earliest_.
    size_t earliest_ = 0;
};
