#pragma once

#include <ctime>

/// When the library was loaded.
extern const std::time_t MyContrTime;

/// The current time in seconds, with and without the fraction.
double dbStartTime();
std::time_t wylStartTime();
/// Lets a long job yield: when more than a second has passed since `last`, sleeps a little and renews it.
void InspectTime(std::time_t& last);
