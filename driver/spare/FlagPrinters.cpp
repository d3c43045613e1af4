/*
 * Logs diagnostics about the line, its driver and the speed of its loop. The flag printers compare
 * the current word with the one they last printed, and stay silent when nothing differs or the
 * debug level is too low. The loop counter is judged and cleared in one call, so its figure covers
 * the time since the previous call.
 */
#include "driver/kivMod.h"

#include "core/FormatText.h"

namespace {

struct FlagName {
    uint32_t bit;
    const char* name;
};

constexpr FlagName LineFlags[] = {{KIV_LINE_ACTIVE, "active"}, {KIV_LINE_FINISH, "finish"}, {KIV_LINE_STOP, "stop"}};

constexpr FlagName DriverFlags[] = {
    {KIV_DRIVER_ACTIVE, "active"},         {KIV_DRIVER_READ, "read"},
    {KIV_DRIVER_WRITE, "write"},           {KIV_DRIVER_ERROR, "error"},
    {KIV_DRIVER_CONNECTING, "connecting"}, {KIV_DRIVER_LISTENING, "listening"},
};

constexpr int SuspiciousLoopCount = 1000;

template <size_t N>
std::string describeChange(const FlagName (&names)[N], uint32_t before, uint32_t flags)
{
    std::string text = formatText("0x%.2x", flags);
    for (const auto& [bit, name] : names) {
        // XOR leaves just the bits that differ. If active was set before and only stop is set now,
        // the text ends in active=0 stop=1, and finish is not mentioned.
        if ((before ^ flags) & bit)
            text += formatText(" %s=%d", name, (flags & bit) != 0);
    }
    return text;
}

} // namespace

void CKivProtocol::PrintLineFlags()
{
    const uint32_t flags = kivFlags(m_line).load();
    if (flags == m_printedLineFlags || debugLevel() < KIV_LOG_INFO)
        return;
    log(KIV_LOG_INFO, "CKivProtocol::PrintLineFlags", describeChange(LineFlags, m_printedLineFlags, flags).c_str());
    // The word is remembered only once it has been logged. Changes made while the debug level was
    // low therefore show up together at the first print after it rises.
    m_printedLineFlags = flags;
}

void CKivProtocol::PrintDrvFlags()
{
    const uint32_t flags = driverFlags();
    if (flags == m_printedDriverFlags || debugLevel() < KIV_LOG_INFO)
        return;
    log(KIV_LOG_INFO, "CKivProtocol::PrintDrvFlags", describeChange(DriverFlags, m_printedDriverFlags, flags).c_str());
    m_printedDriverFlags = flags;
}

void CKivProtocol::PrintLoopCount()
{
    // A count of exactly 1000 passes in silence; 1001 is logged.
    if (m_loopCount > SuspiciousLoopCount)
        Print(KIV_LOG_INFO, "CKivProtocol::PrintLoopCount", "%d циклов в сек", m_loopCount);
    m_loopCount = 0;
}
