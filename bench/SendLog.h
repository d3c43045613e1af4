#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

/// What the process of the devices and that of the lines share: where each device listens, when it sent each of its
/// reports, and how far the two have come. A report carries its number, plus one, as the value of every member.
struct SendLog {
    static constexpr uint32_t MostLines = 1000;
    static constexpr uint32_t MostReports = 64;

    enum class Step { Starting, Listening, LinesUp, Recorded, Sending, Sent, Finished };

    struct Line {
        std::atomic<uint16_t> port{0};
        std::atomic<uint32_t> reports{0}; ///< Written after the time of the last.
        double sentAt[MostReports];       ///< On the steady clock that wallTime() reads.
    };

    std::atomic<Step> step{Step::Starting};
    Line lines[MostLines];

    /// Waits for the other process to reach a step, and throws when it does not.
    void await(Step wanted) const;
};

} // namespace bench
