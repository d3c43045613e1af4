#pragma once

// Reading the names in MMS structures.

#include "asn1/Mms.h"

#include <optional>
#include <string>

/// A domain-specific name, valid as long as the structure that holds it.
struct VariableName {
    std::string_view domain;
    std::string_view item;

    std::string text() const { return std::string(domain) + "/" + std::string(item); }
};

inline std::optional<VariableName> domainSpecific(const ObjectName& name)
{
    if (name.present != ObjectName_PR_domain_specific)
        return std::nullopt;
    return VariableName{textOf(name.choice.domain_specific.domainId), textOf(name.choice.domain_specific.itemId)};
}

/// Null for a variable that is not given by name.
inline const ObjectName* nameOf(const ListedVariable& variable)
{
    const VariableSpecification& given = variable.variableSpecification;
    return given.present == VariableSpecification_PR_name ? &given.choice.name : nullptr;
}

inline std::optional<VariableName> domainSpecific(const ListedVariable& variable)
{
    const ObjectName* name = nameOf(variable);
    return name ? domainSpecific(*name) : std::nullopt;
}

inline bool isVmdName(const ObjectName* name, std::string_view text)
{
    return name && name->present == ObjectName_PR_vmd_specific && textOf(name->choice.vmd_specific) == text;
}

/// Null for a failure, and for a value of another kind.
inline const Data* dataOf(const AccessResult& result, Data_PR kind)
{
    return result.present == AccessResult_PR_success && result.choice.success.present == kind ? &result.choice.success
                                                                                              : nullptr;
}
