#pragma once

#include "fuzz/Target.h"
#include "tools/host/Line.h"
#include "tools/ied/ExampleBay.h"

namespace fuzz {

inline const std::string DetachedObject = "LD0/GGIO2$ST$Detached";
/// The device's block that reports the set which holds the stVal, q and t of DetachedObject apart.
inline const std::string DetachedBlock = "LLN0$RP$urcbDetached01";
/// The ends of the names of members that only the poll of that set's twin reads, in its first read and in its second.
inline constexpr std::string_view ValueApart = "Detached$stVal";
inline constexpr std::string_view QualityApart = "Detached$q";

/// A line in front of a simulated device. Both run on the caller's thread, in memory and in simulated time.
/// The bay has reported sets, a polled set with values of every kind, a command and a file.
/// One reported set holds the value, quality and time of an object of the polled set as three members, and so does a
/// polled twin of it, whose poll brings the value in one read and its quality and time in the next.
class Bay : private host::Observer {
public:
    explicit Bay(sim::ControlModel model = sim::ControlModel::SelectEnhanced);

    /// KivInit and KivRun. `step` is called about once a simulated second, until it returns false.
    void run(std::function<bool()> step);
    /// Runs until shortly after the connection procedure, or until that is long overdue.
    void runProcedure();
    bool isThroughProcedure() const { return m_throughProcedure; }
    /// Gives the breaker a command. Only from a step.
    void command();

    sim::Device device;
    host::LineConfig config;

private:
    void onLog(const host::Line&, int level, const char* function, const char* text) override;
    void onState(const host::Line&, bool active) override;

    std::optional<host::Line> m_line;
    std::function<bool()> m_step;
    bool m_throughProcedure = false;
};

} // namespace fuzz
