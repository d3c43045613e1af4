// The host's console: a help text, and three commands that each start a short series of trace answers.

#include "driver/CClient61850.h"

#include <algorithm>

namespace {

constexpr std::string_view CMD1 = "CMD=0x0001";
constexpr std::string_view CMD2 = "CMD=0x0010";
constexpr std::string_view CMD3 = "CMD=0x0100";
constexpr std::string_view TraceCommands[] = {CMD1, CMD2, CMD3};

constexpr int TracePasses = 10;
std::atomic<int> countMes{1}; ///< Counts the trace answers of all lines.

} // namespace

void CClient61850::ProcessingMessage()
{
    if (!holdMessage())
        return;
    m_busy = true;
    if (m_message.code != KIV_MSG_CONSOLE)
        return CKivProtocol::ProcessingMessage();
    if (m_message.sender)
        answerConsole(m_message.text);
    MsgFree();
}

void CClient61850::answerConsole(const std::string& text)
{
    const auto say = [this](const std::string& line) {
        answer(m_message.sender, KIV_MSG_CONSOLE_ANSWER, line.c_str());
    };
    if (text.empty()) {
        m_traceCommand.clear();
        m_tracing = false;
        m_traceRequester = 0;
    } else if (text == "HELP") {
        say("Перечень команд, поддерживаемых данным протоколом");
        for (const std::string_view command : TraceCommands)
            say("Команда: " + std::string(command));
    } else if (std::count(std::begin(TraceCommands), std::end(TraceCommands), text) > 0) {
        m_traceCommand = text;
        m_tracing = true;
        m_traceRequester = m_message.sender;
        say("Команда " + text + " принята к исполнению");
    } else {
        say("Команда " + text + " не поддерживается данным протоколом.");
        say("Для справки отправьте команду HELP");
    }
}

void CClient61850::sendTraceAnswer()
{
    if (!m_tracing)
        return;
    m_busy = true;
    if (countMes >= TracePasses) {
        m_tracing = false;
        countMes = 1;
        return;
    }
    answer(m_traceRequester, KIV_MSG_CONSOLE_ANSWER, ("Трассировка для команды " + m_traceCommand).c_str());
    ++countMes;
}
