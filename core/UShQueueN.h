#pragma once

#include "core/QOptex.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

/// A first-in first-out queue of fixed capacity, for any number of threads. It allocates only when it is built
/// and never waits: a full queue refuses the newest record.
template <class T>
class wylShQueue {
public:
    explicit wylShQueue(int capacity) : slots_(capacity), capacity_(capacity) {}

    int Capacity() const { return capacity_; }

    /// Read without the lock, since every line looks at the shared queues on each pass of its loop.
    int Count() const { return count_; }

    /// One less than the free slots: -1 when the queue is full.
    int FreeCount() const { return capacity_ - 1 - Count(); }

    /// The new count; -1, and the record is untouched, when the queue is full.
    int Put(const T& record) { return store(record); }
    int Put(T&& record) { return store(std::move(record)); }

    /// Moves records in from the front of the range, under one lock, as long as there is room; gives their number.
    template <class Iterator>
    int PutMany(Iterator first, Iterator last)
    {
        const QOptex::Guard guard(lock_);
        int stored = 0;
        for (; first != last && count_ < capacity_; ++first, ++stored)
            slots_[slotAt(count_++)] = std::move(*first);
        return stored;
    }

    /// Moves up to `most` of the oldest records, under one lock, to the back of `into`; gives their number.
    int GetMany(std::vector<T>& into, int most)
    {
        return GetMany(into, most, [](const T&) {});
    }

    /// The same, and shows each record to `onTaken`, in their order, before the lock is let go.
    template <class F>
    int GetMany(std::vector<T>& into, int most, F onTaken)
    {
        const QOptex::Guard guard(lock_);
        const int taken = std::min(most, count_.load());
        for (int i = 0; i < taken; ++i) {
            into.push_back(std::move(slots_[head_]));
            onTaken(into.back());
            head_ = slotAt(1);
        }
        count_ -= taken;
        return taken;
    }

    /// Moves the oldest record out and gives the count left; -1, and the record is untouched, when there is none.
    int Get(T& record)
    {
        const QOptex::Guard guard(lock_);
        if (count_ == 0)
            return -1;
        record = std::move(slots_[head_]);
        head_ = slotAt(1);
        return --count_;
    }

    /// Discards the records that the predicate picks and gives their number; the others keep their order.
    template <class P>
    int RemoveIf(P picks)
    {
        const QOptex::Guard guard(lock_);
        int kept = 0;
        for (int i = 0; i < count_; ++i) {
            T& record = slots_[slotAt(i)];
            if (picks(std::as_const(record)))
                record = T();
            else if (kept++ != i)
                slots_[slotAt(kept - 1)] = std::move(record);
        }
        return count_.exchange(kept) - kept;
    }

    void Clear()
    {
        RemoveIf([](const T&) { return true; });
    }

private:
    template <class Record>
    int store(Record&& record)
    {
        const QOptex::Guard guard(lock_);
        if (count_ == capacity_)
            return -1;
        slots_[slotAt(count_)] = std::forward<Record>(record);
        return ++count_;
    }

    /// The slot of the record that stands this many places behind the oldest.
    int slotAt(int offset) const { return head_ + offset < capacity_ ? head_ + offset : head_ + offset - capacity_; }

    std::vector<T> slots_;
    const int capacity_;
    int head_ = 0;
    std::atomic<int> count_{0}; ///< Changed under the lock only.
    QOptex lock_;
};
