#pragma once

#include "include/kivHost.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

using Param = std::variant<bool, int32_t, double, std::string>;

/// Named parameters, in the order in which they were first set.
class Params {
public:
    using Entry = std::pair<std::string, Param>;

    Params() = default;
    Params(std::initializer_list<Entry> entries) : m_entries(entries) {}

    void set(const std::string& name, Param value);
    void erase(const std::string& name);
    const std::vector<Entry>& entries() const { return m_entries; }

    /// Nothing when the parameter is missing or of another type.
    template <class T>
    std::optional<T> get(const std::string& name) const
    {
        for (const auto& [key, value] : m_entries) {
            if (key == name && std::holds_alternative<T>(value))
                return std::get<T>(value);
        }
        return std::nullopt;
    }

private:
    std::vector<Entry> m_entries;
};

struct TagConfig {
    Params params;
    size_t list = 0;
    uint8_t kind = 0;
    uint32_t number = 0;           ///< 0 for its position in the line, counted from 1.
    std::vector<uint32_t> related; ///< Tag numbers.
    std::optional<kivConversion> conversion;
};

/// A tag of list 0 whose ProtName is its id.
TagConfig signalTag(const std::string& id, int type, const Params& further = {});
/// An acknowledged tag of the command list, without a ProtName.
TagConfig commandTag(const std::string& id, int type, const Params& further = {});

struct UnitConfig {
    uint32_t number = 0;     ///< 0 for the number of the line.
    Params params;           ///< Without any, the unit has no parameter handle.
    std::string description; ///< The IED description; the host has none when it is empty.
};

struct LineConfig {
    uint32_t number = 1;
    Params params;
    UnitConfig unit;
    std::vector<TagConfig> tags;
    uint32_t debugLevel = KIV_LOG_ERROR;
    uint32_t priority = 0;
    std::string configPath = "host.xml"; ///< The stopped-lines file is named after it.
};

} // namespace host
