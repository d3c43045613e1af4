#pragma once

#include "tools/host/TagValue.h"

#include <memory>
#include <vector>

namespace host {

class Line;

/// A value record with the block that the host allocated for it, whatever the driver points the record at.
struct Variant : kivVariant {
    Variant() : kivVariant() {}

    static std::unique_ptr<Variant> from(const TagValue& value);
    static Variant& of(kivVariant* record) { return *static_cast<Variant*>(record); }

    void assign(const TagValue& source);
    void setBlock(const void* bytes, uint32_t length);
    void freeBlock();

    const Line* maker = nullptr; ///< The line that asked for it, if one did.

private:
    std::vector<char> m_block;
};

} // namespace host
