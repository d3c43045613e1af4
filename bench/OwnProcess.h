#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <sys/types.h>
#include <type_traits>

namespace bench {

/// Does the work in a child process and fetches `size` bytes at `result` from there. Throws when the child fails.
void runInChild(const std::function<void()>& work, void* result, size_t size);

/// Takes a measure on a fresh heap. What an earlier one has freed would hide memory and slow the floor down.
template <class Measure>
auto inOwnProcess(Measure measure)
{
    using Result = decltype(measure());
    static_assert(std::is_trivially_copyable_v<Result>);
    Result result{};
    runInChild([&] { result = measure(); }, &result, sizeof result);
    return result;
}

/// Work in a child process that runs beside this one. Fork it before this process has threads of its own.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& work);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Ends the child unless it was joined.
    ~ChildProcess();

    /// Of the whole child, in seconds.
    double processorTime() const;
    /// Waits for the child's end, and throws when it failed.
    void join();

private:
    pid_t m_id;
    bool m_joined = false;
};

void* mapShared(size_t size);
void unmapShared(void* address, size_t size);

/// An object in memory that this process shares with the children that it forks afterwards.
template <class T>
class Shared {
public:
    Shared() : m_object(new (mapShared(sizeof(T))) T{}) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared()
    {
        m_object->~T();
        unmapShared(m_object, sizeof(T));
    }

    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }

private:
    T* const m_object;
};

} // namespace bench
