#pragma once

#include "tools/host/LineConfig.h"

#include <mutex>

namespace host {

/// What a parameter handle stands for. Texts have no terminating zero, so a sanitizer catches whoever expects one.
class ParamStore {
public:
    explicit ParamStore(const Params& params);

    kivParamHandle handle() { return reinterpret_cast<kivParamHandle>(this); }
    static ParamStore* of(kivParamHandle handle) { return reinterpret_cast<ParamStore*>(handle); }

    uint32_t count() const;
    const char* nameAt(uint32_t index) const;
    bool valueAt(uint32_t index, kivParamValue& value) const;
    bool get(const char* name, kivParamValue& value) const;
    void set(const char* name, const kivParamValue& value);

private:
    /// The driver holds pointers into the vectors, whose bytes stay in place when an entry moves.
    struct Entry {
        std::vector<char> name;
        std::vector<char> text;
        kivParamValue value;
    };

    size_t indexOf(const char* name) const;

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// A text parameter that points at the given bytes.
kivParamValue textValue(const char* bytes, size_t length);

} // namespace host
