#include "mms/RequestParts.h"

namespace {

VariableList& selectListOfVariable(VariableAccessSpecification& specification)
{
    specification.present = VariableAccessSpecification_PR_listOfVariable;
    return specification.choice.listOfVariable;
}

} // namespace

MmsPduPtr pduGetReadDomainSpec(std::string_view domain, std::string_view item)
{
    auto pdu = newRequest(ServiceRequest_PR_read);
    appendVariable(selectListOfVariable(bodyOf(*pdu).read.variableAccessSpecification), domain, item);
    return pdu;
}

MmsPduPtr pduGetReadDomainSpecList(const StringList& references, int from, int to, const DomainOf& domainOf)
{
    auto pdu = newRequest(ServiceRequest_PR_read);
    VariableList& variables = selectListOfVariable(bodyOf(*pdu).read.variableAccessSpecification);
    appendReferences(variables, references, from, to, domainOf);
    return pdu;
}

MmsPduPtr pduWriteDomainSpec(std::string_view domain, std::string_view item, DataPtr value)
{
    if (!value)
        return nullptr;
    auto pdu = newRequest(ServiceRequest_PR_write);
    WriteRequest& write = bodyOf(*pdu).write;
    appendVariable(selectListOfVariable(write.variableAccessSpecification), domain, item);
    append(write.listOfData, std::move(value));
    return pdu;
}

MmsPduPtr pduGetVarAccessAttribDomainSpec(std::string_view domain, std::string_view item)
{
    auto pdu = newRequest(ServiceRequest_PR_getVariableAccessAttributes);
    VariableAttributesRequest& request = bodyOf(*pdu).getVariableAccessAttributes;
    request.present = VariableAttributesRequest_PR_name;
    setDomainSpecific(request.choice.name, domain, item);
    return pdu;
}
