/*
 * Changes the map and vuIedRT::Line together under one mutex, so that the two agree.
 */
#include "ied/IedRegistry.h"

#include "ied/UIedClass.h"

IedRegistry GlobIedList;

void IedRegistry::add(vuIedRT& ied, IedLine& line)
{
    const std::lock_guard guard(mutex_);
    ied.Line = lines_[&ied] = &line;
}

void IedRegistry::remove(vuIedRT& ied)
{
    const std::lock_guard guard(mutex_);
    lines_.erase(&ied);
    ied.Line = nullptr;
}

void IedRegistry::forEach(const std::function<void(vuIedRT&)>& visit) const
{
    // The lock is held during every visit and is not recursive, so a visitor must not call add,
    // remove or forEach.
    const std::lock_guard guard(mutex_);
    for (const auto& entry : lines_)
        visit(*entry.first);
}
