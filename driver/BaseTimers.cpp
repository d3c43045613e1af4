#include "driver/kivMod.h"

#include <fstream>

namespace {

constexpr uint32_t LoopCountPeriodMs = 1000;
constexpr size_t ConfigExtensionLength = 4;

} // namespace

void CKivProtocol::serveTimers()
{
    if (!m_srv->TimerExpired(m_line))
        return;
    ProcessingTimeout(m_srv->ExpiredTimer(m_line));
    m_busy = true;
}

bool CKivProtocol::reconnectionPending() const
{
    return (m_srv->RunningTimers(m_line) & (1u << ReconnectionTimer)) != 0;
}

void CKivProtocol::ProcessingTimeout(int id)
{
    switch (id) {
    case ReconnectionTimer:
        setTimer(ReconnectionTimer, 0);
        if (listedAsStopped())
            setLineFlag(KIV_LINE_STOP, true);
        else
            Connect();
        m_open_timeout = m_configuredOpenTimeout;
        break;
    case BridgeTimer:
        RunCfgLoop();
        setTimer(BridgeTimer, BridgePeriodMs);
        break;
    case LoopCountTimer:
        PrintLoopCount();
        setTimer(LoopCountTimer, LoopCountPeriodMs);
        break;
    }
}

/// The host keeps the numbers of its stopped lines in a file beside its configuration.
bool CKivProtocol::listedAsStopped() const
{
    const char* const configPath = m_line->group->object->configPath;
    std::string path = configPath ? configPath : "";
    if (path.size() < ConfigExtensionLength)
        return false;
    path.replace(path.size() - ConfigExtensionLength, ConfigExtensionLength, "_stoppedLines.bin");

    std::ifstream file(path, std::ios::binary);
    uint32_t number = 0; // Little-endian, like every record of the host's.
    while (file.read(reinterpret_cast<char*>(&number), sizeof number)) {
        if (number == m_line->number)
            return true;
    }
    return false;
}
