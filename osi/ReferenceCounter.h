#pragma once

#include <memory>
#include <mutex>

/// A process-wide constant value that is made for its first user and deleted with its last, on whatever threads.
template <class Value>
class ReferenceCounter {
public:
    /// The value in use, or else the one that `make` returns.
    template <class Make>
    std::shared_ptr<const Value> acquire(Make make)
    {
        const std::lock_guard guard(lock_);
        auto value = value_.lock();
        if (!value)
            value_ = value = std::make_shared<const Value>(make());
        return value;
    }

    /// The next user gets a new value; present users keep theirs.
    void forget()
    {
        const std::lock_guard guard(lock_);
        value_.reset();
    }

private:
    std::mutex lock_;
    std::weak_ptr<const Value> value_;
};
