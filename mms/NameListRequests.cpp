/*
 * Builds the getNameList requests that ask the device for its names. The three short functions fix
 * the object class for their purpose and go through pduGetNameListReq, which makes the PDU and has
 * MakeGetNameListReq fill in its body.
 */
#include "mms/RequestParts.h"

void MakeGetNameListReq(const GetNameListReqParam& param, GetNameListRequest& request)
{
    request.objectClass.present = ObjectClass_PR_basicObjectClass;
    request.objectClass.choice.basicObjectClass = param.objectClass;

    switch (param.objectScope) {
    case NameScope::Vmd:
        request.objectScope.present = ObjectScope_PR_vmdSpecific;
        break;
    case NameScope::Domain:
        request.objectScope.present = ObjectScope_PR_domainSpecific;
        setText(request.objectScope.choice.domainSpecific, param.domain);
        break;
    case NameScope::Association:
        request.objectScope.present = ObjectScope_PR_aaSpecific;
        break;
    }

    // Left unallocated for an empty name, so that the field is absent and the list starts at its
    // beginning.
    if (!param.continueAfter.empty())
        setText(allocate(request.continueAfter), param.continueAfter);
}

MmsPduPtr pduGetNameListReq(const GetNameListReqParam& param)
{
    auto pdu = newRequest(ServiceRequest_PR_getNameList);
    MakeGetNameListReq(param, bodyOf(*pdu).getNameList);
    return pdu;
}

MmsPduPtr pduGetNameListReqVMD(e_BasicObjectClass objectClass)
{
    return pduGetNameListReq({objectClass, NameScope::Vmd, {}, {}});
}

MmsPduPtr pduGetNameListReqDomain(std::string_view domain, std::string_view continueAfter)
{
    return pduGetNameListReq(
        {BasicObjectClass_namedVariable, NameScope::Domain, std::string(domain), std::string(continueAfter)});
}

MmsPduPtr pduGetNameListReqAAorVMD(NameScope scope)
{
    // No domain is passed along, so NameScope::Domain here would ask about a domain with an empty
    // name.
    return pduGetNameListReq({BasicObjectClass_namedVariableList, scope, {}, {}});
}
