#include "mms/RequestParts.h"

#include "core/ObjectRef.h"
#include "core/UStringList.h"

namespace {

/// False for an unknown scope.
bool setName(ObjectName& name, NameScope scope, std::string_view first, std::string_view second)
{
    switch (scope) {
    case NameScope::Vmd:
        name.present = ObjectName_PR_vmd_specific;
        setText(name.choice.vmd_specific, first);
        return true;
    case NameScope::Domain:
        setDomainSpecific(name, first, second);
        return true;
    case NameScope::Association:
        name.present = ObjectName_PR_aa_specific;
        setText(name.choice.aa_specific, first);
        return true;
    }
    return false;
}

bool setNameFromReference(ObjectName& name, NameScope scope, std::string_view reference, const DomainOf& domainOf)
{
    if (scope != NameScope::Domain)
        return setName(name, scope, reference, {});
    const auto ref = ObjectRef::parse(reference);
    return ref && setName(name, scope, domainOf ? domainOf(ref->domain) : ref->domain, ref->item);
}

} // namespace

MmsPduPtr pduGetDefineNamedVariableListN(NameScope scope, std::string_view reference, const StringList& members,
                                         const DomainOf& domainOf)
{
    auto pdu = newRequest(ServiceRequest_PR_defineNamedVariableList);
    DefineVariableListRequest& request = bodyOf(*pdu).defineNamedVariableList;
    if (!setNameFromReference(request.variableListName, scope, reference, domainOf))
        return nullptr;
    appendReferences(request.listOfVariable, members, 0, members.Count(), domainOf);
    return pdu;
}

MmsPduPtr pduGetDeleteNamedVariableListN(NameScope scope, std::string_view reference, std::string_view iedName)
{
    const auto withIedName = [iedName](std::string_view domain) {
        return std::string(contains(domain, iedName) ? "" : iedName).append(domain);
    };
    auto pdu = newRequest(ServiceRequest_PR_deleteNamedVariableList);
    ObjectName& name = append(allocate(bodyOf(*pdu).deleteNamedVariableList.listOfVariableListName));
    if (!setNameFromReference(name, scope, reference, withIedName))
        return nullptr;
    return pdu;
}

MmsPduPtr pduGetNamedVariableListAttributes(NameScope scope, std::string_view first, std::string_view second)
{
    auto pdu = newRequest(ServiceRequest_PR_getNamedVariableListAttributes);
    if (!setName(bodyOf(*pdu).getNamedVariableListAttributes, scope, first, second))
        return newRequest(ServiceRequest_PR_NOTHING);
    return pdu;
}
