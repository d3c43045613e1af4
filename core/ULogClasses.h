#pragma once

#include "core/QOptex.h"

#include <cstdio>
#include <string>
#include <string_view>

/// A log file of time-stamped lines that is written over from its start once it is full. For any thread.
class MyFileWRITE {
public:
    /// With the time prefix, without the line end.
    static constexpr std::size_t MaxLineLength = 352;
    static constexpr long WrapPosition = 25 * 1024 * 1024;

    /// A writer without a file.
    MyFileWRITE() = default;
    /// Creates or empties the file. When that fails the writer stays closed and writes nothing.
    explicit MyFileWRITE(const std::string& fileName);
    virtual ~MyFileWRITE();

    bool IsOpen() const;
    /// How many times writing went back to the start of the file.
    unsigned WrapCount() const;

    /// Writes and flushes one line, cut to MaxLineLength; "\n" ends it unless it holds a "\r\n".
    void WRString(std::string_view text);
    void ForseFlush();
    void CloseFile();

private:
    QOptex lock_;
    std::FILE* file_ = nullptr;
    long position_ = 0;
    unsigned wrapCount_ = 0;
};

constexpr std::size_t StimeSize = 16;
/// Writes the local time of day as "14h5m9s " and gives the buffer.
char* getmyStime(char (&buffer)[StimeSize]);
