#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

/// A queue of PDUs whose buffers are kept for reuse: those in use come first, oldest first.
template <class Bufer>
class BuferPool {
public:
    int count() const { return count_; }
    int capacity() const { return static_cast<int>(bufers_.size()); }

    /// Null when the queue is empty.
    Bufer* oldest() { return count_ ? bufers_.front().get() : nullptr; }
    Bufer* newest() { return count_ ? bufers_[count_ - 1].get() : nullptr; }

    /// Queues an empty buffer.
    Bufer& push()
    {
        if (count_ == capacity())
            bufers_.push_back(std::make_unique<Bufer>());
        return *bufers_[count_++];
    }

    void popNewest()
    {
        if (count_)
            bufers_[--count_]->Clear();
    }

    void popOldest()
    {
        if (count_)
            std::rotate(bufers_.begin(), bufers_.begin() + 1, bufers_.begin() + count_);
        popNewest();
    }

    void clear()
    {
        while (count_)
            popNewest();
    }

private:
    std::vector<std::unique_ptr<Bufer>> bufers_;
    int count_ = 0;
};
