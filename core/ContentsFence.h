#pragma once

#include "core/USockInfo.h"

#include <sanitizer/asan_interface.h>

/// Under the address sanitizer, leaves only a buffer's contents readable while it lives, so that a reader that goes
/// past the end of what it was given stops the program, as it would at the end of a block of the contents' own size.
/// Nothing may write to the buffer meanwhile.
class ContentsFence {
public:
    explicit ContentsFence(const MyBuf& buffer) : buffer_(buffer)
    {
        ASAN_POISON_MEMORY_REGION(buffer.Data() + buffer.Length(), buffer.Capacity() - buffer.Length());
    }
    ContentsFence(const ContentsFence&) = delete;
    ContentsFence& operator=(const ContentsFence&) = delete;
    ~ContentsFence() { ASAN_UNPOISON_MEMORY_REGION(buffer_.Data(), buffer_.Capacity()); }

private:
    const MyBuf& buffer_;
};
