#pragma once

// What the request builders have in common.

#include "mms/UMMSonC.h"

MmsPduPtr newRequest(ServiceRequest_PR service);

/// The union of the service bodies of a confirmed request.
inline auto& bodyOf(MMSpdu& request)
{
    return request.choice.confirmed_RequestPDU.service.choice;
}

void setDomainSpecific(ObjectName& name, std::string_view domain, std::string_view item);
void appendVariable(VariableList& variables, std::string_view domain, std::string_view item);
/// Appends a variable for each text in the range that is a reference.
void appendReferences(VariableList& variables, const StringList& texts, int from, int to, const DomainOf& domainOf);
