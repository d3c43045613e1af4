#pragma once

#include <cstdint>
#include <string>

enum class FileState {
    Listed = 1,
    OpenSent = 2,
    Opened = 3,
    ReadComplete = 6,
    MoreToRead = 7,
    CloseSent = 9,
    Done = 11,
};

/// One COMTRADE file of the device on its way through directory entry, open, read and close.
struct FileJob {
    /// Whether its open was sent and its close is not answered yet.
    bool IsUnderWay() const { return State != FileState::Listed && State != FileState::Done; }

    std::string Name;
    std::string LastModified;
    uint32_t Size = 0;      ///< As the last listing gave it.
    uint32_t BytesRead = 0; ///< Since its open.
    int DirectoryRequests = 0;
    FileState State = FileState::Listed;
    long FrsmId = 0; ///< The device's handle of the open file.
};
