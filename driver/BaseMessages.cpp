#include "driver/kivMod.h"

namespace {

constexpr uint32_t QuickReconnectionMs = 250;
constexpr int FirstInLineTimeoutMs = 100;
constexpr int TimeoutPerLineAheadMs = 3000;

} // namespace

bool CKivProtocol::MsgGet()
{
    MsgFree();
    kivVariant* value = nullptr;
    m_message.taken = m_srv->GetMessage(m_line, &value, &m_message.sender, &m_message.code, m_message.text);
    if (m_message.taken)
        m_message.value = ownVariant(value);
    return m_message.taken;
}

void CKivProtocol::MsgFree()
{
    m_message = HostMessage();
}

void CKivProtocol::ProcessingMessage()
{
    if (!holdMessage())
        return;
    m_busy = true;

    const uint64_t sender = m_message.sender;
    switch (m_message.code) {
    case KIV_MSG_DISCONNECT:
    case KIV_MSG_RECONNECT:
        restart(m_message.code == KIV_MSG_RECONNECT);
        break;
    case KIV_MSG_STOP:
        forceStop();
        break;
    case KIV_MSG_STATISTICS:
        if (sender)
            answerWithBlock(sender, KIV_MSG_STATISTICS, "Нет данных", "");
        break;
    case KIV_MSG_CONSOLE:
        if (sender && m_message.text[0])
            answer(sender, KIV_MSG_CONSOLE_ANSWER, "Отладочный режим для данного протокола не поддерживается");
        break;
    case KIV_MSG_PRIORITIES:
        applyPriorities();
        break;
    case KIV_MSG_AUTOCONFIGURATION:
        if (sender) {
            std::string tags;
            AutoconfigurationInfo(tags);
            answerWithBlock(sender, KIV_MSG_AUTOCONFIGURATION, tags, m_message.text);
        }
        break;
    }
    MsgFree();
}

void CKivProtocol::restart(bool soon)
{
    if (m_connectFlag || IsConnected())
        Disconnect(false);
    if (hasLineFlag(KIV_LINE_STOP))
        setLineFlag(KIV_LINE_STOP, false);
    if (soon && IsEnabled())
        setTimer(ReconnectionTimer, QuickReconnectionMs);
}

void CKivProtocol::forceStop()
{
    if (m_connectFlag || IsConnected())
        Disconnect(true);
    if (!hasLineFlag(KIV_LINE_STOP))
        setLineFlag(KIV_LINE_STOP, true);
}

/// Lets the lines of a group connect in the order of their priorities.
void CKivProtocol::applyPriorities()
{
    const kivGroup& group = *m_line->group;
    m_open_timeout = FirstInLineTimeoutMs;
    for (uint32_t i = 0; i < group.lineCount; ++i) {
        if (group.lines[i]->priority < m_line->priority)
            m_open_timeout += TimeoutPerLineAheadMs;
    }
    Print(KIV_LOG_INFO, "CKivProtocol::ProcessingMessage", "number = %d   priority = %d   m_open_timeout = %d",
          m_line->number, m_line->priority, m_open_timeout);
}

void CKivProtocol::answer(uint64_t sender, uint8_t code, const char* text) const
{
    m_srv->SendMessage(sender, nullptr, m_line, code, text);
}

void CKivProtocol::answerWithBlock(uint64_t sender, uint8_t code, std::string_view block, const char* text) const
{
    const VariantPtr value = newVariant();
    if (value) {
        const double now = m_srv->Now(m_line);
        value->DT = now;
        value->DTCP = now;
        value->FLAG = 0;
        value->cot = KIV_CAUSE_NONE;
        m_srv->SetVariantBlock(value.get(), block.data(), static_cast<uint32_t>(block.size()));
    }
    m_srv->SendMessage(sender, value.get(), m_line, code, text);
}
