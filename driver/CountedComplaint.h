#pragma once

#include <atomic>
#include <cstddef>
#include <limits>

/// Counts a fault that may come at every value, so that the host's log hears of it at most once a second, with the
/// number since it last heard. From any thread, without an allocation.
class CountedComplaint {
public:
    static constexpr double PeriodSeconds = 1;

    void count() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }

    /// The number to tell at `now` (seconds), which is then no longer counted; 0 when none was counted, or when the
    /// log heard less than a second ago. One thread of those that ask at once gets the number.
    size_t takeDue(double now) noexcept
    {
        if (count_.load(std::memory_order_relaxed) == 0)
            return 0;
        double told = told_.load();
        if (now - told < PeriodSeconds || !told_.compare_exchange_strong(told, now))
            return 0;
        return count_.exchange(0);
    }

private:
    std::atomic<size_t> count_{0};
    std::atomic<double> told_{-std::numeric_limits<double>::infinity()};
};
