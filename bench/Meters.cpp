/*
 * Reads clocks and resident memory, and boils repeated samples down to medians. compare() takes
 * the two costs alternately and passes them to compared(), which forms a ratio within each pair
 * before it takes the median, so that a load that slows one pair weighs on both of its sides.
 */
#include "bench/Meters.h"

#include "tools/host/Recorder.h"

#include <algorithm>
#include <fstream>
#include <pthread.h>
#include <unistd.h>

namespace bench {

namespace {

constexpr std::chrono::seconds Patience{60};

double read(clockid_t clock)
{
    timespec time{};
    if (clock_gettime(clock, &time) != 0)
        throw std::runtime_error("a clock cannot be read");
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / std::nano::den;
}

} // namespace

double wallTime()
{
    return read(CLOCK_MONOTONIC);
}

double processTime()
{
    return read(CLOCK_PROCESS_CPUTIME_ID);
}

double ownThreadTime()
{
    return read(CLOCK_THREAD_CPUTIME_ID);
}

double threadTime(std::thread& thread)
{
    // The handle is valid only until the thread is joined.
    clockid_t clock{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0)
        throw std::runtime_error("a measured thread has ended");
    return read(clock);
}

double residentKib()
{
    double pages = 0;
    double residentPages = 0;
    if (!(std::ifstream("/proc/self/statm") >> pages >> residentPages))
        throw std::runtime_error("the resident memory cannot be read");
    // The kernel counts in pages: 2560 resident pages of 4096 bytes are 10240 KiB.
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // For an even number of samples this is the upper of the middle two, so 1, 2, 3, 4 gives 3.
    // Without samples at() throws.
    return samples.at(samples.size() / 2);
}

void await(const std::string& what, const std::function<bool()>& condition)
{
    if (!host::waitUntil(condition, Patience))
        throw std::runtime_error("waited in vain for " + what);
}

Comparison compare(int pairs, const std::function<double()>& cost, const std::function<double()>& base)
{
    std::vector<double> costs, bases;
    for (int pair = 0; pair < pairs; ++pair) {
        costs.push_back(cost());
        bases.push_back(base());
    }
    return compared(costs, bases);
}

Comparison compared(const std::vector<double>& costs, const std::vector<double>& bases)
{
    std::vector<double> ratios;
    for (size_t pair = 0; pair < costs.size(); ++pair)
        ratios.push_back(costs[pair] / bases.at(pair));
    // The ratio need not be cost over base: costs 2, 9, 4 over bases 1, 3, 4 have the medians 4
    // and 3, but the ratios 2, 3, 1 have the median 2.
    return {median(costs), median(bases), median(ratios)};
}

} // namespace bench
