#pragma once

// Two threads that would look after all IEDs of the process. Neither is ever started.

#include <QThread>

#include <map>

class vuIedRT;

/// Queues the reads of free objects and of data sets without reports, once a second.
class ThrScan4ObjRead : public QThread {
public:
    ~ThrScan4ObjRead() override;
    void runPass();

private:
    void run() override;

    int tick_ = 0; ///< Counts the IEDs visited, so with one IED the seconds.
};

/// Makes a failed IED ready again on the third look.
class ThrBase : public QThread {
public:
    ~ThrBase() override;
    void runPass();

private:
    void run() override;

    std::map<const vuIedRT*, int> looks_; ///< Of the IEDs that the last pass found failed.
};

ThrScan4ObjRead& HThrRead();
ThrBase& HThrBase();

struct PollIntervals {
    int min = 0;
    int max = 0;
};
/// From ms to whole seconds, at least 1; gives the maximum.
int GetIntervals(const PollIntervals& ms, PollIntervals& seconds);
/// Widens the range, in ms, to the period of each IED's first predefined set, and keeps it within 1 to 20 seconds.
void GetMinMaxRead(PollIntervals& ms);

/// An IED that is switched off before it has started stops. Gives -1.
int SetIedActive(vuIedRT& ied, bool active);
inline void RakeIedCmdWhenIedStarting(vuIedRT& /*ied*/, int /*command*/) {}
inline void RakeIedCmdWhenIedRun(vuIedRT& /*ied*/, int /*command*/) {}
/// Waits for the lines to fall silent, and ends the worker thread.
void ConcludeClient();
