/*
 * Turns typed text into messages and writes for the host's lines. readFrom() collects input until
 * a command is whole, execute() takes the verb off its front, and takeLine() picks the line that
 * the rest is meant for. The helpers report a typing mistake by throwing std::runtime_error, which
 * readFrom() prints before it goes on with the next command.
 */
#include "tools/host/program/Console.h"

#include "tools/host/ParseNumber.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace host {

const char* const Console::Help = R"(Commands on standard input (LINE may be left out when there is only one):
  write LINE TAG VALUE  write to the command tag with this tag_id; a byte may be on, off, true or false
  console LINE TEXT     send a console message; try HELP
  stop LINE             disconnect and stay so
  start LINE            disconnect if connected, and connect again; the line keeps what it has read
                        of the device's model, so quit and run again to begin it from the start
  stats LINE            ask for statistics
  tags LINE             ask for the autoconfiguration text
  help                  show this list
  quit                  finish the lines and exit, as Ctrl-C, SIGTERM, SIGHUP and the end of the input do
)";

namespace {

// A verb found here is sent to its line as this message, together with whatever text follows; the
// other verbs have their own branches in execute().
const std::map<std::string_view, uint8_t> MessageCommands = {
    {"console", KIV_MSG_CONSOLE},        {"stop", KIV_MSG_STOP},
    {"start", KIV_MSG_RECONNECT},        {"stats", KIV_MSG_STATISTICS},
    {"tags", KIV_MSG_AUTOCONFIGURATION},
};

constexpr const char* Blanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    // For a text of nothing but blanks the search gives npos, and min() turns that into the whole
    // length.
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    // If nothing is left, npos + 1 wraps around to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

// Cuts the first word off the text and the blanks behind it: "write 1 X on" gives "write" and
// leaves "1 X on". The text must not begin with a blank, or the word is empty.
std::string_view takeWord(std::string_view& text)
{
    const std::string_view word = text.substr(0, text.find_first_of(Blanks));
    text = trimmed(text.substr(word.size()));
    return word;
}

template <class Number>
Number number(std::string_view text, const char* kind)
{
    if (const auto parsed = parseNumber<Number>(text))
        return *parsed;
    throw std::runtime_error('"' + std::string(text) + "\" is not " + kind);
}

TagValue parseValue(int type, std::string_view text)
{
    switch (type) {
    case KIV_TYPE_BYTE:
        if (text == "on" || text == "true")
            return TagValue::ofByte(1);
        if (text == "off" || text == "false")
            return TagValue::ofByte(0);
        return TagValue::ofByte(number<uint8_t>(text, "on, off or a number from 0 to 255"));
    case KIV_TYPE_INTEGER:
        return TagValue::ofInteger(number<int64_t>(text, "a whole number"));
    case KIV_TYPE_DOUBLE:
        return TagValue::ofDouble(number<double>(text, "a number"));
    case KIV_TYPE_SHORT_TEXT:
        // Variant::assign() copies no more than this many characters into a record.
        if (text.size() > KIV_SHORT_TEXT_SIZE)
            throw std::runtime_error("the text is too long for this tag");
        return TagValue::ofShortText(std::string(text));
    default:
        return TagValue::ofBlock(std::string(text));
    }
}

/// Whether the driver takes a write to this tag as a command: one to the ctlVal of an Oper, in any case of letters.
bool isCommandTag(const std::string& id)
{
    // Only the first $ counts: in LD0/CSWI1$CO$Pos$Oper$ctlVal it is at 9 and begins "$CO$". This
    // part must be in capitals, unlike the rest.
    const size_t constraint = id.find('$');
    if (constraint == std::string::npos || id.compare(constraint, 4, "$CO$") != 0)
        return false;
    std::string lowered = id;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered.find("$oper$ctlval") != std::string::npos;
}

void writeTag(Line& line, std::string_view arguments)
{
    const std::string id(takeWord(arguments));
    Tag* const tag = line.unit().findCommandTag(id);
    if (!tag)
        throw std::runtime_error("line " + std::to_string(line.number()) + " has no tag \"" + id + '"');
    TagValue value = parseValue(tag->type(), arguments);
    // Checked after the tag and the value, so that a mistake in those is told first. Nothing is
    // sent until all three pass.
    if (!isCommandTag(id))
        throw std::runtime_error('"' + id + "\" is no command tag, and nothing is sent; a command is written to the " +
                                 "ctlVal of an Oper, such as LD0/CSWI1$CO$Pos$Oper$ctlVal");
    line.write(*tag, std::move(value));
}

} // namespace

bool Console::readFrom(int fd)
{
    char buffer[4096];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    // When nothing more comes, the added newline completes a last command that was typed without
    // one, so that it still runs.
    if (count > 0)
        m_typed.append(buffer, count);
    else
        m_typed += '\n';
    // A failed read, as of a terminal in the background, is no end of the input.
    m_quit |= count == 0;

    // The erasing is part of the loop's step, so a command that failed is removed too, and the
    // view handed to execute() stays valid while the command runs.
    for (size_t end; (end = m_typed.find('\n')) != std::string::npos; m_typed.erase(0, end + 1)) {
        try {
            execute(trimmed(std::string_view(m_typed).substr(0, end)));
        } catch (const std::runtime_error& mistake) {
            std::fprintf(stderr, "kivhost: %s\n", mistake.what());
        }
    }
    return count > 0;
}

void Console::execute(std::string_view command)
{
    const std::string_view verb = takeWord(command);
    if (const auto message = MessageCommands.find(verb); message != MessageCommands.end()) {
        Line& line = takeLine(command);
        line.send(message->second, std::string(command));
    } else if (verb == "write") {
        Line& line = takeLine(command);
        writeTag(line, command);
    } else if (verb == "help") {
        std::fputs(Help, stdout);
    } else if (verb == "quit") {
        // Commands already read after this one still run, as the flag is looked at only between
        // reads.
        m_quit = true;
    } else if (!verb.empty()) {
        throw std::runtime_error("unknown command \"" + std::string(verb) + "\"; try help");
    }
}

// Takes the line number off the arguments only if the first word is a number. With a single line,
// "write 1 X on" and "write X on" both leave "X on"; with several, the second is a mistake. A
// number that is given must exist, even when there is only one line.
Line& Console::takeLine(std::string_view& arguments) const
{
    std::string_view rest = arguments;
    const auto wanted = parseNumber<uint32_t>(takeWord(rest));
    if (!wanted) {
        if (m_lines.size() != 1)
            throw std::runtime_error("a line number must follow the command");
        return *m_lines.front();
    }
    arguments = rest;
    for (Line* line : m_lines) {
        if (line->number() == *wanted)
            return *line;
    }
    throw std::runtime_error("there is no line " + std::to_string(*wanted));
}

} // namespace host
