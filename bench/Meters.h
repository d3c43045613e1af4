#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// All times are in seconds.
double wallTime();
double processTime();
double ownThreadTime();
double threadTime(std::thread& thread);

double residentKib();
double median(std::vector<double> samples);

/// Waits for the condition, and throws when it does not come about.
void await(const std::string& what, const std::function<bool()>& condition);

/// Two costs that were measured in turn, so that each pair met the same load on the machine.
struct Comparison {
    double cost;
    double base;
    double ratio; ///< The median of the pairs' ratios.
};

/// Measures the pairs one after another, cost first.
Comparison compare(int pairs, const std::function<double()>& cost, const std::function<double()>& base);
/// The pairs costs[i] and bases[i].
Comparison compared(const std::vector<double>& costs, const std::vector<double>& bases);

} // namespace bench
