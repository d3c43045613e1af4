#include "core/RepeatLimit.h"

bool RepeatLimit::mayTell(const std::string& text, double now)
{
    const QOptex::Guard guard(lock_);
    for (auto it = told_.begin(); it != told_.end();)
        it = now - it->second >= IntervalSeconds ? told_.erase(it) : std::next(it);
    return told_.emplace(text, now).second;
}

void RepeatLimit::clear()
{
    const QOptex::Guard guard(lock_);
    told_.clear();
}
