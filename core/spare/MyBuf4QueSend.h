#pragma once

#include "core/USockInfo.h"

#include <array>

/// A message that waits to be sent: a header and a payload of records.
struct MyBuf4QueSend {
    /// Begins with the total length (32 bits) and the sequence number (16); the part in use ends with the
    /// record size (16).
    std::array<std::uint8_t, 256> header{};
    std::uint32_t headerLength = 0;
    std::uint32_t extraWord = 0;
    MyBuf payload;
    std::string reportId;
    /// Travel with the message unread.
    struct Words {
        std::array<std::uint8_t, 2> flags{};
        std::uint32_t word = 0;
        std::uint8_t byte = 0;
        std::uint64_t longWord = 0;
    } words;

    explicit MyBuf4QueSend(int capacity = 1) : payload(capacity < 1 ? 1 : capacity) {}
    MyBuf4QueSend(const MyBuf4QueSend&) = default;
    /// Keeps the own payload block when the bytes fit in it.
    MyBuf4QueSend& operator=(const MyBuf4QueSend& other);

    /// Becomes the next message in sequence, with count records of that size from offset in the source's payload.
    /// The payload length; -1 when the source lacks those bytes or they do not fit.
    int CopyWLimits(const MyBuf4QueSend& source, int offset, int size, int count);
    /// True unless the report id begins with a letter.
    bool IsEmptyRptID() const;

private:
    void copyAllButPayload(const MyBuf4QueSend& other);
    void stampHeader(std::uint16_t recordSize);
};

/// The next sequence number of the process: 2, 3, ..., 65535, 0, 2, ...
std::uint16_t GetSqNum();
