#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct Outcome {
    int status; ///< -1 when a signal ended the command.
    std::string output;
};

/// Runs a command to its end, and gives both its output streams as one.
inline Outcome shell(const std::string& command)
{
    std::FILE* const pipe = popen(("exec 2>&1; " + command).c_str(), "r");
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(c);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
