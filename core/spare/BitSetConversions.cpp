#include "core/ByteOrder.h"
#include "core/FormatText.h"
#include "core/UMystringOper.h"
#include "core/UwylBitSet.h"

bool wylBitSet::ToUchar(std::uint8_t& value) const
{
    if (bitCount_ > BitsPerByte)
        return false;
    value = bytes_.empty() ? 0 : bytes_.front();
    return true;
}

bool wylBitSet::ToUshort(std::uint16_t& value) const
{
    if (bytesFor(bitCount_) != sizeof value)
        return false;
    value = static_cast<std::uint16_t>(readBigEndian(Data(), sizeof value));
    return true;
}

std::string wylBitSet::BufToStr() const
{
    constexpr int bitsPerRow = 16;
    std::string text;
    for (int i = 0; i < bitCount_; ++i) {
        if (i % bitsPerRow == 0)
            text += formatText("\r\n Bits:  %d -- %d: ", i, i + bitsPerRow - 1);
        text += GetIdx(i) == 1 ? " 1" : " 0";
    }
    return text;
}

std::string wylBitSet::BufAsOctStr() const
{
    return hexText(Data(), bytes_.size());
}

bool wylBitSet::FromOctStr(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    const int count = OctStr2Buf(text, bytes);
    if (count > 0)
        FromBufMMS(bytes.data(), count, 0);
    return count > 0;
}
