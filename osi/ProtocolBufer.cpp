#include "osi/ProtocolBufer.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>

AbstractProtocolBufer::AbstractProtocolBufer(size_t length)
    : capacity_(std::max(length, DefaultCapacity)), storage_(new uint8_t[capacity_])
{
}

void AbstractProtocolBufer::Clear()
{
    std::fill(storage_.get() + origin_, storage_.get() + end_, 0);
    origin_ = start_ = position_ = end_ = 0;
    fence();
}

void AbstractProtocolBufer::fence()
{
    ASAN_POISON_MEMORY_REGION(storage_.get(), capacity_);
    ASAN_UNPOISON_MEMORY_REGION(storage_.get() + origin_, end_ - origin_);
}

size_t AbstractProtocolBufer::MovePosRight(size_t count)
{
    const size_t distance = std::min(count, end_ - position_);
    position_ += distance;
    return distance;
}

void AbstractProtocolBufer::Strip(size_t count)
{
    MovePosRight(count);
    NextLayer();
}

void AbstractProtocolBufer::relocate(size_t capacity, size_t offset)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[capacity]);
    std::copy_n(data(), GetSize(), block.get() + offset);
    storage_ = std::move(block);
    capacity_ = capacity;
    position_ = offset + GetCurrentPos();
    end_ = offset + GetSize();
    origin_ = start_ = offset;
}

IngoingProtocolBufer::IngoingProtocolBufer(const uint8_t* bytes, size_t count) : AbstractProtocolBufer(count)
{
    Add(bytes, count);
}

void IngoingProtocolBufer::Add(const uint8_t* bytes, size_t count)
{
    if (count > capacity_ - end_)
        relocate(GetSize() + count, 0);
    ASAN_UNPOISON_MEMORY_REGION(storage_.get() + end_, count);
    std::copy_n(bytes, count, storage_.get() + end_);
    end_ += count;
    fence();
}

OutgoingProtocolBufer::OutgoingProtocolBufer(const uint8_t* bytes, size_t count) : AbstractProtocolBufer(count)
{
    Add(bytes, count);
}

void OutgoingProtocolBufer::Add(const uint8_t* bytes, size_t count)
{
    if (GetSize() == 0)
        start_ = position_ = end_ = capacity_;
    if (count > start_)
        relocate(GetSize() + count, count);
    origin_ = position_ = start_ -= count;
    ASAN_UNPOISON_MEMORY_REGION(storage_.get() + start_, count);
    std::copy_n(bytes, count, storage_.get() + start_);
    fence();
}
