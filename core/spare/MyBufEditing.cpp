#include "core/ByteOrder.h"
#include "core/UMystringOper.h"
#include "core/USockInfo.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int BytesPerDumpGroup = 8;
constexpr int BytesPerDumpRow = 16;

} // namespace

void MyBuf::Update(const void* data, int count)
{
    Clear();
    Add(data, count);
    std::fill(block_.begin() + length_, block_.end(), 0);
}

std::uint8_t MyBuf::operator[](int i) const
{
    return block_.empty() ? 0 : block_[has(i) ? i : 0];
}

void MyBuf::operator>>(int places)
{
    if (places < 1 || places >= Capacity() - length_)
        return;
    std::memmove(Data() + places, Data(), length_);
    length_ += places;
}

void MyBuf::operator<<(int places)
{
    if (places < 1)
        return;
    length_ = std::max(length_ - places, 0);
    if (length_ > 0)
        std::memmove(Data(), Data() + places, length_);
}

int MyBuf::ByteToInt(int position, int count, void* destination) const
{
    if (!has(position) || count >= length_ - position)
        return -1;
    return ::ByteToInt(Data(), position, count, destination);
}

int MyBuf::MakePrintValue(std::string& text, int count, int start, int limit) const
{
    const int total = has(start) ? std::min({count, limit, length_ - start}) : 0;
    int written = 0;
    while (written < total) {
        text += hexText(Data() + start + written++, 1);
        if (written % BytesPerDumpGroup == 0)
            text += ' ';
        if (written % BytesPerDumpRow == 0)
            text += "\r\n";
    }
    return start + written - 1;
}
