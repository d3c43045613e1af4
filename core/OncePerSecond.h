#pragma once

#include <optional>

/// Lets a line of the log that may repeat through at most once a second, by a time that never steps.
class OncePerSecond {
public:
    /// Whether the line may be told at `now`, in seconds; if so, it notes the time.
    bool mayTell(double now)
    {
        if (told_ && now - *told_ < PeriodSeconds)
            return false;
        told_ = now;
        return true;
    }

private:
    static constexpr double PeriodSeconds = 1;
    std::optional<double> told_;
};
