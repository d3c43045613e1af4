/*
 * Prints what a line reports, each entry with its time and line number. Log entries of every level
 * pile up in m_startUpLog until takeStartUpLog() empties it; after that they are filtered by level
 * and go to standard error. The mutex keeps that switch and the log entries apart.
 */
#include "tools/host/program/Printer.h"

#include "tools/host/Line.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace host {

namespace {

/// Local time, to the millisecond.
std::string timeText(double time)
{
    // Rounded as a whole before it is split, so that the seconds carry over: 12.9996 becomes 13000
    // ms and shows as 13.000.
    const long long ms = std::llround(time * 1000);
    const std::time_t seconds = ms / 1000;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%F %T", &parts);
    std::snprintf(text + length, sizeof text - length, ".%03lld", ms % 1000);
    return text;
}

std::string trimmed(std::string text)
{
    text.erase(text.find_last_not_of(" \r\n") + 1);
    return text;
}

void print(std::FILE* stream, double time, const Line& line, const std::string& text)
{
    // One call writes the whole entry, so entries of different threads do not mix within a line.
    std::fprintf(stream, "%s  line %u  %s\n", timeText(time).c_str(), line.number(), text.c_str());
    std::fflush(stream);
}

void print(std::FILE* stream, const Line& line, const std::string& text)
{
    print(stream, line.clock().now(), line, text);
}

} // namespace

std::string Printer::takeStartUpLog()
{
    const std::lock_guard lock(m_mutex);
    // Leaving nullopt behind is what makes onLog() print from now on; a second call gives an empty
    // text.
    return std::exchange(m_startUpLog, std::nullopt).value_or("");
}

bool Printer::onValue(const Tag& tag, const kivVariant& value)
{
    // The time shown is the one in the value's record, not that of printing.
    print(stdout, value.DTCP, tag.line(), tag.id() + " = " + describe(TagValue::of(value)));
    return true;
}

void Printer::onLog(const Line& line, int level, const char* function, const char* text)
{
    // With --verbose, entries up to KIV_LOG_INFO show even if the line's own debug level is lower.
    const int verboseLevel = std::max(static_cast<int>(kivDebugLevel(line.record())), KIV_LOG_INFO);
    const std::lock_guard lock(m_mutex);
    if (m_startUpLog)
        *m_startUpLog += std::string("  ") + function + ": " + trimmed(text) + '\n';
    else if (level <= (m_verbose ? verboseLevel : KIV_LOG_ERROR))
        print(stderr, line, std::string(function) + ": " + trimmed(text));
}

void Printer::onState(const Line& line, bool active)
{
    // A repeated state prints nothing, nor does a first "not active", since the flag starts as
    // false.
    if (m_active.exchange(active) != active)
        print(stdout, line, active ? "is active" : "is not active");
}

void Printer::onAnswer(const Line& line, const LineMessage& answer)
{
    print(stdout, line, "answers: " + trimmed(answer.value ? answer.value->text : answer.text));
}

void Printer::onEnded(const Line& line)
{
    print(stdout, line, "has ended");
    m_ended.wake();
}

} // namespace host
