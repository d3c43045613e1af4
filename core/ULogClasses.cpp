#include "core/ULogClasses.h"

#include "core/SystemClock.h"
#include "core/UMystringOper.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace {

char* writeTimeOfDay(char (&buffer)[StimeSize], std::time_t seconds)
{
    const std::tm local = localCalendar(seconds);
    std::snprintf(buffer, StimeSize, "%dh%dm%ds ", local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

/// Writes the time of day and the nanoseconds of the second; gives the length.
std::size_t writePrefix(char* line, std::size_t size)
{
    const timeval now = systemTime();
    char timeOfDay[StimeSize];
    return std::snprintf(line, size, "%s:%d ", writeTimeOfDay(timeOfDay, now.tv_sec),
                         static_cast<int>(now.tv_usec * 1000));
}

} // namespace

char* getmyStime(char (&buffer)[StimeSize])
{
    return writeTimeOfDay(buffer, systemTime().tv_sec);
}

MyFileWRITE::MyFileWRITE(const std::string& fileName) : fileName_(fileName), file_(std::fopen(fileName.c_str(), "w+e"))
{
    if (!file_ && errno != ENOENT)
        keepFailure(errno);
}

MyFileWRITE::~MyFileWRITE()
{
    CloseFile();
}

bool MyFileWRITE::IsOpen() const
{
    const QOptex::Guard guard(lock_);
    return file_ != nullptr;
}

unsigned MyFileWRITE::WrapCount() const
{
    const QOptex::Guard guard(lock_);
    return wrapCount_;
}

void MyFileWRITE::WRString(std::string_view text)
{
    const QOptex::Guard guard(lock_);
    if (!file_)
        return;

    char line[MaxLineLength + 1];
    std::size_t length = writePrefix(line, sizeof line);
    length += text.copy(line + length, MaxLineLength - length);
    if (!contains({line, length}, "\r\n"))
        line[length++] = '\n';

    if (position_ >= WrapPosition) {
        ++wrapCount_;
        std::rewind(file_);
        position_ = 0;
    }
    // Counted rather than asked of the stream, which would cost a call to the system for each line.
    const std::size_t written = std::fwrite(line, 1, length, file_);
    position_ += static_cast<long>(written);
    if (std::fflush(file_) != 0 || written < length)
        keepFailure(errno);
}

void MyFileWRITE::ForseFlush()
{
    const QOptex::Guard guard(lock_);
    if (file_)
        std::fflush(file_);
}

std::optional<std::string> MyFileWRITE::TakeFailure()
{
    const QOptex::Guard guard(lock_);
    if (failure_.empty() || std::exchange(failureTaken_, true))
        return std::nullopt;
    return failure_;
}

void MyFileWRITE::keepFailure(int error)
{
    if (failure_.empty())
        failure_ = std::generic_category().message(error);
}

void MyFileWRITE::CloseFile()
{
    const QOptex::Guard guard(lock_);
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}
