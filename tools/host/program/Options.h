/*
 * Holds the choices of the command line; parse() sets library even without --library.
 */
#pragma once

#include <string>

namespace host {

struct Options {
    std::string lineFile;
    std::string library;
    bool verbose = false;
    bool help = false;

    /// Throws std::invalid_argument.
    static Options parse(int argc, char** argv);
    static const char* const Help;
};

} // namespace host
