#include "osi/PPDUFactory.h"

#include "osi/ProtocolParamHolder.h"

namespace {

/// The encoder's callback. No exception may unwind through its C frames.
int writeOutMms(const void* piece, size_t size, void* encoding)
try {
    static_cast<IngoingProtocolBufer*>(encoding)->Add(static_cast<const uint8_t*>(piece), size);
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

std::string_view viewOf(const ByteString& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

PPDUFactory::PPDUFactory(ProtocolMemento& memento)
    : memento_(memento),
      presentationParams(sharedParams<PresentationParams>(&ProtocolParamHolder::getPresentationParams)),
      associationParams(sharedParams<AssociationParams>(&ProtocolParamHolder::getAssociationParams))
{
}

AcseApduPtr PPDUFactory::getAARQ() const
{
    const AssociationParams& params = *associationParams;
    auto apdu = makeAsn<ACSE_apdu>();
    apdu->present = ACSE_apdu_PR_aarq;
    AARQ_apdu& aarq = apdu->choice.aarq;

    bitString2BIT_STRING(allocate(aarq.protocol_version), params.protocolVersion);
    string2ObjectIdentifier(aarq.application_context_name, params.appContextName);
    setTitle(allocate(aarq.called_AP_title), params.apTitle);
    setQualifier(allocate(aarq.called_AE_qualifier), params.aeQualifier);
    allocate(aarq.called_AP_invocation_identifier) = params.apInvocId;
    allocate(aarq.called_AE_invocation_identifier) = params.aeInvocId;
    setTitle(allocate(aarq.calling_AP_title), params.callingApTitle);
    setQualifier(allocate(aarq.calling_AE_qualifier), params.callingAeQualifier);
    return setUserInformation(allocate(aarq.user_information)) ? std::move(apdu) : nullptr;
}

bool PPDUFactory::GetCP()
{
    const PresentationParams& params = *presentationParams;
    const auto cp = makeAsn<CP_type>();
    cp->mode_selector.mode_value = params.modeSelector;
    CP_parameters& normal = allocate(cp->normal_mode_parameters);

    const auto defineContext = [&](long identifier, const ByteString& abstractSyntax) {
        Context_definition& context = append(allocate(normal.presentation_context_definition_list));
        context.presentation_context_identifier = identifier;
        string2ObjectIdentifier(context.abstract_syntax_name, abstractSyntax);
        string2ObjectIdentifier(append(context.transfer_syntax_name_list), params.transportSyntaxName);
    };
    setSelector(allocate(normal.calling_presentation_selector), params.PSel);
    setSelector(allocate(normal.called_presentation_selector), params.PSel);
    defineContext(AcseContext, params.acseAsId);
    defineContext(MmsContext, params.mmsSyntaxVersion);
    bitString2BIT_STRING(allocate(normal.presentation_requirements), params.presentationRequirments);

    const auto aarq = getAARQ();
    return aarq && setUserData(allocate(normal.user_data), AcseContext, *aarq) &&
           queue(get_asn_DEF_CP_type(), cp.get());
}

bool PPDUFactory::getDt()
{
    const auto cpc = makeAsn<CPC_type_t>();
    return memento_.outgoingMms && setUserData(*cpc, MmsContext, *memento_.outgoingMms) &&
           queue(get_asn_DEF_CPC_type(), cpc.get());
}

bool PPDUFactory::setUserInformation(Association_information& information) const
{
    External& external = append(information);
    allocate(external.indirect_reference) = MmsContext;
    external.encoding.present = External_encoding_PR_single_ASN1_type;
    return memento_.outgoingMms && embed(external.encoding.choice.single_ASN1_type, *memento_.outgoingMms);
}

ANY_t& PPDUFactory::addPdvList(User_data& userData, long context)
{
    userData.present = User_data_PR_fully_encoded_data;
    PDV_list& list = append(userData.choice.fully_encoded_data);
    list.presentation_context_identifier = context;
    list.presentation_data_values.present = PDV_values_PR_single_ASN1_type;
    return list.presentation_data_values.choice.single_ASN1_type;
}

void PPDUFactory::setTitle(AP_title& title, const ByteString& identifier)
{
    title.present = AP_title_PR_form2;
    string2ObjectIdentifier(title.choice.form2, identifier);
}

void PPDUFactory::setQualifier(AE_qualifier& qualifier, uint32_t value)
{
    qualifier.present = AE_qualifier_PR_form2;
    qualifier.choice.form2 = value;
}

void PPDUFactory::setSelector(OCTET_STRING_t& selector, const ByteString& bytes)
{
    setText(selector, viewOf(bytes));
}

uint8_t* PPDUFactory::octet2Buf(const ByteString& bytes)
{
    auto* copy = static_cast<uint8_t*>(std::calloc(bytes.size() + 1, 1));
    if (!copy)
        throw std::bad_alloc();
    std::copy(bytes.begin(), bytes.end(), copy);
    return copy;
}

void PPDUFactory::string2ObjectIdentifier(OBJECT_IDENTIFIER_t& identifier, const ByteString& contents)
{
    identifier.buf = octet2Buf(contents);
    identifier.size = static_cast<int>(contents.size());
}

void PPDUFactory::bitString2BIT_STRING(BIT_STRING_t& bits, const BitString& source)
{
    setBits(bits, viewOf(source.data), static_cast<int>(source.emptyBit));
}

bool PPDUFactory::queue(asn_TYPE_descriptor_t* descriptor, void* structure)
{
    encoding_.Clear();
    if (der_encode(descriptor, structure, writeOutMms, &encoding_).encoded < 0)
        return false;
    memento_.AcceptOutgoingPDU(encoding_.data(), encoding_.GetSize());
    return true;
}
