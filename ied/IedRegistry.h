#pragma once

#include <functional>
#include <map>
#include <mutex>

class IedLine;
class vuIedRT;

/// The IEDs of the process with their lines. Lines come and go while others run, so any thread may use it.
class IedRegistry {
public:
    /// The IED keeps its own entry as vuIedRT::Line, which spares every value a lookup.
    void add(vuIedRT& ied, IedLine& line);
    void remove(vuIedRT& ied);
    /// No IED is removed while it is being visited.
    void forEach(const std::function<void(vuIedRT&)>& visit) const;

private:
    mutable std::mutex mutex_;
    std::map<vuIedRT*, IedLine*> lines_;
};

extern IedRegistry GlobIedList;
