#pragma once

#include <memory>

class QRecursiveMutex;

/// The program's lock. It is recursive: the thread that holds it may enter again, and leaves as often.
class QOptex {
public:
    /// Holds the lock for a scope.
    class Guard {
    public:
        explicit Guard(const QOptex& lock) : lock_(lock) { lock_.Enter(); }
        ~Guard() { lock_.Leave(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const QOptex& lock_;
    };

    /// A lock that is not enabled locks nothing.
    explicit QOptex(bool enabled = true);
    ~QOptex();

    void Enter() const;
    void Leave() const;
    /// 0 when the lock was taken; -1 when another thread holds it or it is not enabled.
    int TryEnter() const;

private:
    const std::unique_ptr<QRecursiveMutex> mutex_;
    const bool enabled_;
};
