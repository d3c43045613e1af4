/*
 * Writes text line by line to the IED's own log and sends messages to the host through Line.
 * Whatever is meant for the host is dropped while Line is null, which it is after
 * IedRegistry::remove, but Put2Log still writes to the log then. logErrorToBoth and
 * logRepeatableError combine the two ways.
 */
#include "ied/UIedClass.h"
#include "include/kivHost.h"

// While it is false Put2Log writes no lines, but it still tells the host of a failure that the log
// has noted.
std::atomic<bool> AVAILPUT2IEDLOG{true};

void vuIedRT::Put2Log(std::string_view text)
{
    constexpr std::string_view LineEnd = "\r\n";
    constexpr size_t ShortestLine = 4;
    // Pieces of fewer than four characters are skipped: "ab", a line end and "Error" write only
    // "Error".
    while (AVAILPUT2IEDLOG && text.size() >= ShortestLine) {
        const std::string_view line = text.substr(0, text.find(LineEnd));
        if (line.size() >= ShortestLine)
            log_.WRString(line);
        // The last line may have no line end, and remove_prefix must not be given more than the
        // text holds.
        text.remove_prefix(std::min(text.size(), line.size() + LineEnd.size()));
    }
    if (!Line)
        return; // the failure waits for a line that can tell the host
    // logError goes to the host alone. logErrorToBoth would call Put2Log again for the very log
    // that cannot be written.
    if (const auto failure = log_.TakeFailure())
        logError("Put2Log", "The IED log " + log_.FileName() + " cannot be written: " + *failure);
}

void vuIedRT::Prt2KivLog(const char* title, const char* text) const
{
    // Both pointers are dereferenced, so neither may be null; an empty title or text sends
    // nothing.
    if (Line && *title && *text)
        Line->logToHost(KIV_LOG_INFO, title, text);
}

void vuIedRT::logError(const char* title, const std::string& text) const
{
    if (Line)
        Line->logToHost(KIV_LOG_ERROR, title, text.c_str());
}

void vuIedRT::logErrorToBoth(const char* title, const std::string& text)
{
    Put2Log(text);
    logError(title, text);
}

void vuIedRT::logRepeatableError(const char* title, const std::string& text)
{
    Put2Log(text);
    // Repeats are held back from the host only, while the log gets each of them.
    if (Line && errorRepeats_.mayTell(text, Line->steadyTime()))
        logError(title, text);
}

void PrintLogLine(const vuIedRT& ied, const char* title, const char* text)
{
    if (ied.Line)
        ied.Line->logToHost(KIV_LOG_TRACE, title, text);
}

// Writes one log line for each logical device of the model and returns the sum, so lists of 10 and
// 5 items give 15.
int vuIedRT::GetBigCountInfo()
{
    int total = 0;
    for (int i = 0; i < Model.Count(); ++i) {
        Put2Log(Model.Strings(i) + "  lcount=" + Int2Str(Model.Objects(i)->Count()));
        total += Model.Objects(i)->Count();
    }
    return total;
}
