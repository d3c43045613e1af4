#include "core/spare/MyBufN.h"

#include "core/UMystringOper.h"

#include <algorithm>

MyBufN& MyBufN::operator=(std::string_view digits)
{
    std::string pairs(digits);
    if (pairs.size() % 2 != 0)
        pairs.insert(pairs.size() - 1, 1, '0');
    std::vector<std::uint8_t> bytes;
    const int count = OctStr2Buf(pairs, bytes);
    if (count >= 0)
        Update(bytes.data(), count);
    return *this;
}

std::string MyBufN::MakePrintValue(int start, int count) const
{
    return has(start) ? hexText(Data() + start, std::clamp(count, 0, Length() - start)) : std::string();
}

std::string MyBufN::MakePrintValue(const std::string& label, int start, int count) const
{
    return label + "  value = " + MakePrintValue(start, count);
}
