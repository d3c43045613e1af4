#pragma once

#include <string>
#include <string_view>

/// A class of the SCL schema. Row 0 is the root, and its own parent.
struct ClassNameRow {
    int id;
    const char* name;
    int parent; ///< the index of the parent's row

    const char* parentName() const;
};

constexpr int MyClassNameCount = 87;
extern const ClassNameRow TabClassNames[MyClassNameCount];

/// Whether the named class is among the ancestors of the class in this row.
bool InheritFrom(int index, std::string_view className);
/// The names from this row, which must bear that name, up to the root, separated by semicolons.
std::string DebugGetHierachial(int index, std::string_view name);
