#pragma once

#include "core/QOptex.h"

#include <cstdio>
#include <optional>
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
    /// Creates or empties the file. When that fails the writer stays closed and writes nothing. A missing directory
    /// is no failure: it is how a host goes without these logs.
    explicit MyFileWRITE(const std::string& fileName);
    virtual ~MyFileWRITE();

    bool IsOpen() const;
    /// How many times writing went back to the start of the file.
    unsigned WrapCount() const;

    /// Writes and flushes one line, cut to MaxLineLength; "\n" ends it unless it holds a "\r\n".
    void WRString(std::string_view text);
    void ForseFlush();
    void CloseFile();

    const std::string& FileName() const { return fileName_; }
    /// Why the file could not be opened or written, the first time it could not; nothing after that once.
    std::optional<std::string> TakeFailure();

private:
    void keepFailure(int error);

    const std::string fileName_;
    QOptex lock_;
    std::FILE* file_ = nullptr;
    std::string failure_;
    bool failureTaken_ = false;
    long position_ = 0;
    unsigned wrapCount_ = 0;
};

constexpr std::size_t StimeSize = 16;
/// Writes the local time of day as "14h5m9s " and gives the buffer.
char* getmyStime(char (&buffer)[StimeSize]);
