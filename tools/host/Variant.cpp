/*
 * Fills a value record from a TagValue and owns the copy of the bytes that a block value points
 * to. Each new value replaces the block of the one before.
 */
#include "tools/host/Variant.h"

namespace host {

std::unique_ptr<Variant> Variant::from(const TagValue& value)
{
    auto record = std::make_unique<Variant>();
    record->assign(value);
    return record;
}

void Variant::assign(const TagValue& source)
{
    freeBlock();
    DT = source.handedOver;
    DTCP = source.sourceTime;
    FLAG = source.flags;
    TYPE = source.type;
    cot = source.cause;
    if (TYPE == KIV_TYPE_BYTE) {
        value.byte = static_cast<uint8_t>(source.integer);
    } else if (TYPE == KIV_TYPE_INTEGER) {
        value.integer = source.integer;
    } else if (TYPE == KIV_TYPE_DOUBLE) {
        value.real = source.real;
    } else if (TYPE == KIV_TYPE_BLOCK) {
        setBlock(source.text.data(), static_cast<uint32_t>(source.text.size()));
    } else if (TYPE == KIV_TYPE_SHORT_TEXT) {
        // A text that is too long keeps its length, so that a test can hand the driver a faulty record.
        value.text.length = static_cast<uint8_t>(source.text.size());
        source.text.copy(value.text.data, KIV_SHORT_TEXT_SIZE);
    }
}

void Variant::setBlock(const void* bytes, uint32_t length)
{
    const auto* const first = static_cast<const char*>(bytes);
    // The new vector is filled before the old one is released, so the bytes may come from the
    // block held now.
    m_block = std::vector<char>(first, first + length);
    TYPE = KIV_TYPE_BLOCK;
    value.block = {length, m_block.data()};
}

void Variant::freeBlock()
{
    // Assigning a new vector gives the memory back, where clear() would keep it.
    m_block = std::vector<char>();
    value = {};
}

} // namespace host
