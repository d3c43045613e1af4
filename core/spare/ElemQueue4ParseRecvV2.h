#pragma once

#include "core/USockInfo.h"

/// A received message that waits to be parsed: the record of Queue4Parse.
struct ElemQueue4ParseRecvV2 {
    static constexpr int PayloadCapacity = 8192;

    std::uint64_t word = 0;
    double value = 0;
    std::uint8_t flag = 1;
    MyBuf payload{PayloadCapacity};
    std::uint16_t tailWord = 0; ///< belongs to the element, not to its contents: never copied

    ElemQueue4ParseRecvV2() = default;
    ElemQueue4ParseRecvV2(const ElemQueue4ParseRecvV2& other) { *this = other; }
    ElemQueue4ParseRecvV2& operator=(const ElemQueue4ParseRecvV2& other);

    /// Appends the other's payload, if any, and takes over its words. The new length; -1 when it would not fit.
    int AddElem(const ElemQueue4ParseRecvV2& other);

private:
    void copyWords(const ElemQueue4ParseRecvV2& other);
};
