#include "config/MyBitStr.h"

#include <algorithm>

namespace {

size_t byteOf(size_t bit)
{
    return 1 + bit / 8;
}

uint8_t maskOf(size_t bit)
{
    return 0x80 >> bit % 8;
}

} // namespace

int CreateBitStr(MyBitStr& bitString, size_t size, uint8_t unused)
{
    bitString.bytes.assign(size, 0);
    bitString.unused = unused;
    if (size > 0)
        bitString.bytes.front() = unused;
    return 0;
}

int ClearMyBitStr(MyBitStr& bitString)
{
    bitString = {};
    return 0;
}

void String2MyBitStr(int bits, std::string_view text, MyBitStr& bitString)
{
    const size_t count = std::max(bits, 0);
    const size_t bytes = (count + 7) / 8;
    CreateBitStr(bitString, 1 + bytes, static_cast<uint8_t>(8 * bytes - count));
    for (size_t bit = 0; bit < std::min(count, text.size()); ++bit) {
        if (text[bit] == '1')
            bitString.bytes[byteOf(bit)] |= maskOf(bit);
    }
}

void MyBitStr2String(const MyBitStr& bitString, std::string& text)
{
    text.clear();
    for (size_t bit = 0; byteOf(bit + bitString.unused) < bitString.bytes.size(); ++bit)
        text += bitString.bytes[byteOf(bit)] & maskOf(bit) ? '1' : '0';
}
