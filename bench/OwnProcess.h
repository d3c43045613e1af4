#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

namespace bench {

/// Does the work in a child process and fetches `size` bytes at `result` from there. Throws when the child fails.
void runInChild(const std::function<void()>& work, void* result, size_t size);

/// Takes a measure on a fresh heap. What an earlier one has freed would hide memory and slow the floor down.
template <class Result>
Result inOwnProcess(Result (*measure)())
{
    static_assert(std::is_trivially_copyable_v<Result>);
    Result result{};
    runInChild([&] { result = measure(); }, &result, sizeof result);
    return result;
}

} // namespace bench
