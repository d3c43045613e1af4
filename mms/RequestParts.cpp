/*
 * Builds the parts of a confirmed request in place: newRequest makes the PDU and selects its
 * service, and the other functions fill in names and variable lists inside it. Each choice's
 * present tag is set along with its content, since the tag tells which member of the union counts.
 */
#include "mms/RequestParts.h"

#include "core/ObjectRef.h"
#include "core/UStringList.h"

MmsPduPtr newRequest(ServiceRequest_PR service)
{
    auto pdu = makeAsn<MMSpdu>();
    pdu->present = MMSpdu_PR_confirmed_RequestPDU;
    pdu->choice.confirmed_RequestPDU.service.present = service;
    return pdu;
}

void setDomainSpecific(ObjectName& name, std::string_view domain, std::string_view item)
{
    name.present = ObjectName_PR_domain_specific;
    setText(name.choice.domain_specific.domainId, domain);
    setText(name.choice.domain_specific.itemId, item);
}

void appendVariable(VariableList& variables, std::string_view domain, std::string_view item)
{
    VariableSpecification& variable = append(variables).variableSpecification;
    variable.present = VariableSpecification_PR_name;
    setDomainSpecific(variable.choice.name, domain, item);
}

// The range is half open: from 2 to 5 takes texts 2, 3 and 4. A text that does not parse is
// skipped, so fewer variables than texts may be appended. With an empty domainOf the domain stays
// as written.
void appendReferences(VariableList& variables, const StringList& texts, int from, int to, const DomainOf& domainOf)
{
    for (int i = from; i < to; ++i) {
        if (const auto ref = ObjectRef::parse(texts.Strings(i)))
            appendVariable(variables, domainOf ? domainOf(ref->domain) : ref->domain, ref->item);
    }
}
