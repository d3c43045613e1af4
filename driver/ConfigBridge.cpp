/*
 * Lets a configuration tool, connected over TCP, talk to the serial device in place of the line.
 * Each RunCfgLoop call first polls the tool's channel; while no tool is active, it only opens or
 * closes that channel as needed and returns. Once a tool is active, the call disconnects the line,
 * reopens the device and copies bytes both ways until a channel fails, the idle limit passes or
 * the line finishes. Both channels are then closed, also when the device could not be taken over.
 */
#include "driver/kivMod.h"

#include <vector>

namespace {

constexpr uint32_t SettleMs = 100;
constexpr uint32_t OpenStepMs = 50;
constexpr uint32_t OpenLimitMs = 5000;
constexpr uint32_t TransferMs = 50;
constexpr uint32_t IdleWaitMs = 100;
constexpr int BufferSize = 1024;

} // namespace

/// Suspends the line and passes bytes between a configuration tool and the serial device.
class CKivProtocol::ConfigBridge {
public:
    explicit ConfigBridge(CKivProtocol& line)
        : m_owner(line), m_srv(*line.m_srv), m_device(line.m_drv), m_tool(line.m_bridgeDrv)
    {
    }

    void run()
    {
        m_srv.DriverPoll(m_tool);
        if (!kivFlags(m_tool).has(KIV_DRIVER_ACTIVE)) {
            awaitTool();
            return;
        }
        if (takeOverDevice())
            relay();
        m_srv.DriverClose(m_tool);
        m_srv.DriverClose(m_device);
    }

private:
    struct Direction {
        kivDriver* from;
        kivDriver* to;
        std::vector<uint8_t> pending;
    };

    // The tool's channel is opened only while the line is enabled and the device is open, and it
    // is closed again when the line is disabled or the channel reports an error.
    void awaitTool()
    {
        const uint32_t flags = kivFlags(m_tool).load();
        if (flags == 0) {
            if (m_owner.IsEnabled() && deviceIsOpen())
                m_srv.DriverOpen(m_tool);
        } else if (!m_owner.IsEnabled() || (flags & KIV_DRIVER_ERROR)) {
            m_srv.DriverClose(m_tool);
        } else if (flags & KIV_DRIVER_REOPEN) {
            m_srv.DriverOpen(m_tool);
        }
    }

    bool deviceIsOpen()
    {
        m_srv.DriverPoll(m_device);
        return kivFlags(m_device).has(KIV_DRIVER_ACTIVE);
    }

    bool takeOverDevice()
    {
        m_owner.Disconnect(true);
        m_owner.setLineFlag(KIV_LINE_STOP, false);
        m_owner.sleep(SettleMs);
        m_srv.DriverOpen(m_device);

        const uint32_t start = now();
        // Gives the device 5000 ms to open, looking every 50 ms. The tool's channel is polled
        // meanwhile, and a finishing line ends the wait early.
        while (!deviceIsOpen()) {
            if (finished() || m_owner.ticksSince(start) > OpenLimitMs)
                return false;
            m_srv.DriverPoll(m_tool);
            m_owner.pause(OpenStepMs, m_tool);
        }
        return true;
    }

    void relay()
    {
        Direction toDevice{m_tool, m_device, {}};
        Direction toTool{m_device, m_tool, {}};
        // The idle limit counts from here; otherwise the initial 0 could look like a long silence
        // and end the relay at once.
        m_lastRead = now();
        while (goesOn()) {
            // Starts each round afresh. A message served or bytes moved set it, and the wait below
            // is then skipped so that a busy transfer is not slowed.
            m_moved = m_owner.messagesWaiting() && serveMessage();
            if (!pass(toDevice) || !pass(toTool))
                return;
            if (m_owner.stateReportDue())
                m_owner.reportState(false);
            if (!m_moved)
                m_owner.waitEvents(IdleWaitMs);
        }
    }

    bool goesOn()
    {
        m_srv.DriverPoll(m_tool);
        m_srv.DriverPoll(m_device);
        const uint32_t limit = m_owner.m_bridgeIdleLimitMs;
        // Only reads from either side restart this count. With a limit of 30000, the relay ends
        // once more than 30 s pass without a byte read.
        const bool silent = limit != 0 && m_owner.ticksSince(m_lastRead) > limit;
        return !finished() && isUp(m_tool) && isUp(m_device) && !silent;
    }

    bool serveMessage()
    {
        HostMessage message;
        if (!m_srv.GetMessage(m_owner.m_line, nullptr, &message.sender, &message.code, message.text))
            return false;
        // A stop sets the flag and a reconnect clears it. The relay itself goes on, since it ends
        // on KIV_LINE_FINISH and not on this flag.
        if (message.code == KIV_MSG_STOP || message.code == KIV_MSG_RECONNECT)
            m_owner.setLineFlag(KIV_LINE_STOP, message.code == KIV_MSG_STOP);
        else if (message.code == KIV_MSG_STATISTICS && message.sender)
            m_owner.answerWithBlock(message.sender, KIV_MSG_STATISTICS, "Статистика пока не поддерживается !!!", "");
        return true;
    }

    /// False when a channel has failed. What was read is written at once, since its sender may hang up next.
    bool pass(Direction& direction) { return fill(direction) && drain(direction); }

    bool fill(Direction& direction)
    {
        // Nothing more is read until the earlier chunk is written out. This keeps the bytes in
        // order and holds at most 1024 of them per direction.
        if (!direction.pending.empty() || !kivFlags(direction.from).has(KIV_DRIVER_READ))
            return true;
        uint8_t buffer[BufferSize];
        const int count = m_srv.DriverRead(direction.from, buffer, BufferSize, TransferMs);
        if (count > 0) {
            direction.pending.assign(buffer, buffer + count);
            m_lastRead = now();
            m_moved = true;
        }
        return count >= 0;
    }

    bool drain(Direction& direction)
    {
        std::vector<uint8_t>& pending = direction.pending;
        if (pending.empty())
            return true;
        const int count = m_srv.DriverWrite(direction.to, pending.data(), static_cast<int>(pending.size()), TransferMs);
        if (count > 0) {
            // The channel may take only a part: of 1024 bytes with 300 taken, 724 stay for the
            // next round. A count of 0 is no failure; a negative one ends the relay.
            pending.erase(pending.begin(), pending.begin() + count);
            m_moved = true;
        }
        return count >= 0;
    }

    bool finished() const { return m_owner.hasLineFlag(KIV_LINE_FINISH); }
    uint32_t now() const { return m_srv.TickCount(m_owner.m_line); }

    CKivProtocol& m_owner;
    const kivSrvInterface& m_srv;
    kivDriver* const m_device;
    kivDriver* const m_tool;
    uint32_t m_lastRead = 0;
    bool m_moved = false;
};

void CKivProtocol::RunCfgLoop()
{
    // ConfigBridge uses both drivers without checking them, so this test is its precondition.
    if (m_drv && m_bridgeDrv && !hasLineFlag(KIV_LINE_FINISH))
        ConfigBridge(*this).run();
}
