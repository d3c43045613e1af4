/*
 * Makes a short log text from a request: the service's name, then the object that the request's
 * body names. The choice tags are followed down to a name, and wherever that path ends without one
 * the object is empty and the service stands alone.
 */
#include "mms/RequestText.h"

#include "mms/ErrorTexts.h"
#include "mms/MmsNames.h"

namespace {

// A leading "/" marks a VMD-specific name and "@" an association-specific one, so neither reads as
// a domain's item.
std::string textOfName(const ObjectName& name)
{
    switch (name.present) {
    case ObjectName_PR_domain_specific:
        return domainSpecific(name)->text();
    case ObjectName_PR_vmd_specific:
        return "/" + std::string(textOf(name.choice.vmd_specific));
    case ObjectName_PR_aa_specific:
        return "@" + std::string(textOf(name.choice.aa_specific));
    default:
        return {};
    }
}

// A list of several variables is represented by its first alone. An empty list, or a first entry
// without a name, gives an empty text.
std::string firstVariableOf(const VariableAccessSpecification& access)
{
    if (access.present == VariableAccessSpecification_PR_variableListName)
        return textOfName(access.choice.variableListName);
    if (access.present != VariableAccessSpecification_PR_listOfVariable)
        return {};
    const auto variables = itemsOf(access.choice.listOfVariable);
    const ObjectName* name = variables.empty() ? nullptr : nameOf(variables[0]);
    return name ? textOfName(*name) : "";
}

std::string objectOf(const ServiceRequest& service)
{
    const auto& asked = service.choice;
    switch (service.present) {
    case ServiceRequest_PR_getNameList:
        // Only a domain scope has a name to show; a list asked for in another scope gives the
        // service alone.
        return asked.getNameList.objectScope.present == ObjectScope_PR_domainSpecific
                   ? std::string(textOf(asked.getNameList.objectScope.choice.domainSpecific))
                   : "";
    case ServiceRequest_PR_getVariableAccessAttributes:
        return asked.getVariableAccessAttributes.present == VariableAttributesRequest_PR_name
                   ? textOfName(asked.getVariableAccessAttributes.choice.name)
                   : "";
    case ServiceRequest_PR_getNamedVariableListAttributes:
        return textOfName(asked.getNamedVariableListAttributes);
    case ServiceRequest_PR_read:
        return firstVariableOf(asked.read.variableAccessSpecification);
    case ServiceRequest_PR_write:
        return firstVariableOf(asked.write.variableAccessSpecification);
    default:
        return {};
    }
}

} // namespace

std::string requestText(const ElemReq4Cfg& request)
{
    const std::string object = objectOf(request.service());
    // The space comes with the object, so a request without one leaves no trailing blank.
    return GetServiceConfReqById(request.service().present) + (object.empty() ? "" : " " + object);
}
