#pragma once

#include "tools/host/Line.h"

namespace host {

/// Carries out the commands that a person types.
class Console {
public:
    static const char* const Help;

    explicit Console(std::vector<Line*> lines) : m_lines(std::move(lines)) {}

    /// Reads what the descriptor has ready and runs each whole command; false when nothing more can be read.
    /// The end of the input asks to quit.
    bool readFrom(int fd);
    bool wantsToQuit() const { return m_quit; }

private:
    void execute(std::string_view command);
    Line& takeLine(std::string_view& arguments) const;

    const std::vector<Line*> m_lines;
    std::string m_typed;
    bool m_quit = false;
};

} // namespace host
