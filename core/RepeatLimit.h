#pragma once

#include "core/QOptex.h"

#include <string>
#include <unordered_map>

/// Lets a text that can repeat through at most once a second, each text on its own, so that a flood of one kind
/// hides no other. From any thread.
class RepeatLimit {
public:
    /// Whether the text may be told at `now`, in seconds of a time that never goes back; notes it if so.
    bool mayTell(const std::string& text, double now);
    /// Lets every text through again: what is told next is news.
    void clear();

private:
    static constexpr double IntervalSeconds = 1.0;

    const QOptex lock_;
    std::unordered_map<std::string, double> told_; ///< The texts told within the last second, and when.
};
