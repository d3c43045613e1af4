/*
 * Keeps a histogram of delays that several threads can fill without a lock, and merges histograms
 * into totals and quantiles. Recording picks a bucket by the size of the delay; summarising adds
 * the buckets up and turns the one that holds the wanted rank back into seconds.
 */
#include "bench/Delays.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

constexpr double Micro = 1e6;
constexpr double Nano = 1e9;

} // namespace

void Delays::record(double seconds)
{
    // A negative delay counts as zero; converting it to an unsigned number would be undefined.
    const auto nanoseconds = static_cast<uint64_t>(std::max(0.0, seconds) * Nano);
    m_counts[bucketOf(nanoseconds / 1000)].fetch_add(1, std::memory_order_relaxed);
    if (seconds > LateAfter)
        m_late.fetch_add(1, std::memory_order_relaxed);
    uint64_t most = m_mostNanoseconds.load(std::memory_order_relaxed);
    // A failed exchange reloads the current maximum, so the loop ends once another thread has
    // stored a larger one.
    while (nanoseconds > most && !m_mostNanoseconds.compare_exchange_weak(most, nanoseconds))
        ;
}

// Below 64 microseconds each has its own bucket; above, each octave has 64.
size_t Delays::bucketOf(uint64_t microseconds)
{
    constexpr uint64_t Steps = 1 << StepBits;
    if (microseconds < Steps)
        return microseconds;
    // For 1000 microseconds the highest bit is 9 and the shift 3, which gives bucket 4 * 64 + (125
    // - 64) = 317.
    const int highestBit = 63 - __builtin_clzll(microseconds);
    const int shift = highestBit - StepBits;
    const size_t bucket = (size_t(shift + 1) << StepBits) + ((microseconds >> shift) - Steps);
    return std::min(bucket, Buckets - 1);
}

double Delays::upperBoundOf(size_t bucket)
{
    constexpr size_t Steps = 1 << StepBits;
    if (bucket < Steps)
        return (bucket + 1) / Micro;
    // Undoes bucketOf: bucket 317 gives shift 3 and (61 + 64 + 1) * 8 = 1008 microseconds, just
    // above the 1000 that went in.
    const int shift = int(bucket >> StepBits) - 1;
    return std::ldexp(double((bucket & (Steps - 1)) + Steps + 1), shift) / Micro;
}

Delays::Summary Delays::summarise(const std::vector<const Delays*>& all)
{
    std::vector<uint64_t> counts(Buckets);
    Summary summary;
    uint64_t most = 0;
    for (const Delays* delays : all) {
        for (size_t bucket = 0; bucket < Buckets; ++bucket)
            counts[bucket] += delays->m_counts[bucket].load();
        summary.late += delays->m_late.load();
        most = std::max(most, delays->m_mostNanoseconds.load());
    }
    for (const uint64_t count : counts)
        summary.values += count;
    summary.most = double(most) / Nano;

    const auto quantile = [&](double share) {
        const auto wanted = static_cast<uint64_t>(std::ceil(share * double(summary.values)));
        uint64_t seen = 0;
        // The rank is at least 1, so without values no bucket reaches it and the result is the
        // maximum, zero.
        for (size_t bucket = 0; bucket < Buckets; ++bucket)
            if ((seen += counts[bucket]) >= std::max<uint64_t>(wanted, 1))
                return std::min(upperBoundOf(bucket), summary.most);
        return summary.most;
    };
    summary.median = quantile(0.5);
    summary.p99 = quantile(0.99);
    return summary;
}

} // namespace bench
