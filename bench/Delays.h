#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

/// How late values came, in buckets of at most 1/64 of their delay, so that recording one is a single increment.
class Delays {
public:
    static constexpr double LateAfter = 1.0; ///< Seconds.

    /// Any thread may record, also while another does.
    void record(double seconds);

    /// The sum of several lines.
    struct Summary {
        uint64_t values = 0;
        uint64_t late = 0;
        double median = 0;
        double p99 = 0;
        double most = 0;
    };

    /// The delays of all these, with the quantiles at the upper bound of their bucket.
    static Summary summarise(const std::vector<const Delays*>& all);

private:
    static constexpr int StepBits = 6;
    static constexpr int Octaves = 22; ///< Up to 2^28 microseconds, over four minutes; later values share the last.
    static constexpr size_t Buckets = size_t{Octaves + 1} << StepBits;

    static size_t bucketOf(uint64_t microseconds);
    static double upperBoundOf(size_t bucket);

    std::array<std::atomic<uint32_t>, Buckets> m_counts{};
    std::atomic<uint64_t> m_late{0};
    std::atomic<uint64_t> m_mostNanoseconds{0};
};

} // namespace bench
