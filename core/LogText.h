#pragma once

#include <algorithm>
#include <charconv>
#include <string_view>

/// Joins texts and numbers on the stack, for the log lines that go with every value. What does not fit is cut off.
class LogText {
public:
    template <class... Pieces>
    explicit LogText(const Pieces&... pieces)
    {
        (append(pieces), ...);
        text_[size_] = '\0';
    }

    const char* c_str() const { return text_; }

private:
    static constexpr std::size_t Capacity = 1023;

    void append(std::string_view piece)
    {
        const std::size_t count = std::min(piece.size(), Capacity - size_);
        std::copy_n(piece.data(), count, text_ + size_);
        size_ += count;
    }

    void append(int number)
    {
        if (const auto end = std::to_chars(text_ + size_, text_ + Capacity, number); end.ec == std::errc())
            size_ = end.ptr - text_;
    }

    char text_[Capacity + 1];
    std::size_t size_ = 0;
};
