#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A bit string as the content of an encoded BIT STRING: the count of unused bits, then the bits.
struct MyBitStr {
    std::vector<uint8_t> bytes;
    uint8_t unused = 0;
};

/// Makes `size` bytes, the leading count included, with all bits clear. Returns 0.
int CreateBitStr(MyBitStr& bitString, size_t size, uint8_t unused);
int ClearMyBitStr(MyBitStr& bitString);

/// Makes a string of `bits` bits from a text of "0" and "1"; bits beyond the text are clear.
void String2MyBitStr(int bits, std::string_view text, MyBitStr& bitString);
void MyBitStr2String(const MyBitStr& bitString, std::string& text);
