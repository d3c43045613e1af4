#pragma once

#include <optional>

class CClient61850;

/// Tells the host's log of steps of the line that threw: at most one line a second, with the count of failures since
/// the last line and the latest reason, so that a failure that lasts does not flood the log. What could not be told,
/// as when the log itself found no memory, is told once the log takes it. Only the line's thread uses it.
class FailedPasses {
public:
    /// Allocates nothing, as memory may be what failed.
    void failed(const char* reason) noexcept;
    /// Tells what is untold, if the last line is a second old.
    void tell(const CClient61850& line) noexcept;
    bool untold() const { return m_untold > 0; }

private:
    static constexpr double QuietSeconds = 1.0;
    static constexpr unsigned ReasonSize = 160;
    std::optional<double> m_toldAt; ///< By the line's steady time.
    unsigned m_untold = 0;
    char m_reason[ReasonSize] = {};
};
