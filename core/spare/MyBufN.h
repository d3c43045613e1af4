#pragma once

#include "core/USockInfo.h"

#include <string_view>

/// A MyBuf that may start without a block, and that reads and writes hexadecimal text.
class MyBufN : public MyBuf {
public:
    explicit MyBufN(int capacity = 0) : MyBuf(WithoutBlock{}) { ExtendBuf(capacity); }
    MyBufN(const void* data, int count) : MyBuf(WithoutBlock{}) { Add(data, count); }

    /// Two digits a byte, an odd last digit a byte of its own; any other character leaves the buffer as it is.
    MyBufN& operator=(std::string_view digits);

    /// At most count bytes from start, in hexadecimal.
    std::string MakePrintValue(int start, int count) const;
    std::string MakePrintValue(const std::string& label, int start, int count) const;
};
