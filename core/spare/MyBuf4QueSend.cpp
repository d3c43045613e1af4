#include "core/spare/MyBuf4QueSend.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

namespace {

constexpr std::size_t SequenceNumberOffset = 4;
constexpr std::uint16_t FirstSequenceNumber = 2;

} // namespace

MyBuf4QueSend& MyBuf4QueSend::operator=(const MyBuf4QueSend& other)
{
    copyAllButPayload(other);
    payload.Update(other.payload.Data(), other.payload.Length());
    return *this;
}

int MyBuf4QueSend::CopyWLimits(const MyBuf4QueSend& source, int offset, int size, int count)
{
    const std::int64_t length = std::int64_t{size} * count;
    if (offset < 0 || size < 0 || count < 0 || length > payload.Capacity() || offset + length > source.payload.Length())
        return -1;
    copyAllButPayload(source);
    payload.Update(source.payload.Data() + offset, static_cast<int>(length));
    stampHeader(static_cast<std::uint16_t>(size));
    return payload.Length();
}

bool MyBuf4QueSend::IsEmptyRptID() const
{
    return reportId.empty() || !std::isalpha(static_cast<unsigned char>(reportId.front()));
}

void MyBuf4QueSend::copyAllButPayload(const MyBuf4QueSend& other)
{
    headerLength = std::min<std::uint32_t>(other.headerLength, header.size());
    std::memmove(header.data(), other.header.data(), headerLength);
    extraWord = other.extraWord;
    reportId = other.reportId;
    words = other.words;
}

void MyBuf4QueSend::stampHeader(std::uint16_t recordSize)
{
    const std::uint32_t totalLength = headerLength + payload.Length();
    const std::uint16_t sequenceNumber = GetSqNum();
    std::memcpy(header.data(), &totalLength, sizeof totalLength);
    std::memcpy(&header[SequenceNumberOffset], &sequenceNumber, sizeof sequenceNumber);
    if (headerLength >= sizeof recordSize)
        std::memcpy(&header[headerLength - sizeof recordSize], &recordSize, sizeof recordSize);
}

std::uint16_t GetSqNum()
{
    static std::atomic<std::uint16_t> counter{FirstSequenceNumber - 1};
    std::uint16_t current = counter;
    std::uint16_t next = 0;
    do
        next = current == 0 ? FirstSequenceNumber : static_cast<std::uint16_t>(current + 1);
    while (!counter.compare_exchange_weak(current, next));
    return next;
}
