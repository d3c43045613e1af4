#include "driver/FailedPasses.h"

#include "driver/CClient61850.h"

#include <cstdio>

void FailedPasses::failed(const char* reason) noexcept
{
    ++m_untold;
    std::snprintf(m_reason, sizeof m_reason, "%s", reason);
}

void FailedPasses::tell(const CClient61850& line) noexcept
{
    if (m_untold == 0)
        return;
    std::optional<double> now;
    try {
        now = line.steadyTime();
    } catch (...) {
        // Without the host's clock every failure is told.
    }
    if (now && m_toldAt && *now - *m_toldAt < QuietSeconds)
        return;
    char text[320];
    std::snprintf(text, sizeof text,
                  "The line's work failed %u times since the last such line, the last time with \"%s\"; each time it "
                  "dropped its connection, if it had one, and it connects again after t0",
                  m_untold, m_reason);
    if (!line.logIfPossible(KIV_LOG_ERROR, "CClient61850::Run", text))
        return;
    m_toldAt = now;
    m_untold = 0;
}
