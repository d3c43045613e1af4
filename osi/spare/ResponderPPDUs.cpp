// The PDUs with which a stack accepts an association that its peer has asked for.

#include "osi/PPDUFactory.h"

// Fills the AARE from associationParams, allocating the optional members it uses. Returns null if
// the user information cannot be set, which getCPA turns into false.
AcseApduPtr PPDUFactory::getAARE() const
{
    const AssociationParams& params = *associationParams;
    auto apdu = makeAsn<ACSE_apdu>();
    apdu->present = ACSE_apdu_PR_aare;
    AARE_apdu& aare = apdu->choice.aare;

    bitString2BIT_STRING(allocate(aare.protocol_version), params.protocolVersion);
    string2ObjectIdentifier(aare.application_context_name, params.appContextName);
    aare.result = params.result;
    aare.result_source_diagnostic.present = params.resSourDiag == 0
                                                ? Associate_source_diagnostic_PR_acse_service_user
                                                : Associate_source_diagnostic_PR_acse_service_provider;
    setTitle(allocate(aare.responding_AP_title), params.apTitle);
    setQualifier(allocate(aare.responding_AE_qualifier), params.aeQualifier);
    allocate(aare.responding_AP_invocation_identifier) = params.apInvocId;
    allocate(aare.responding_AE_invocation_identifier) = params.aeInvocId;
    return setUserInformation(allocate(aare.user_information)) ? std::move(apdu) : nullptr;
}

bool PPDUFactory::getCPA()
{
    const PresentationParams& params = *presentationParams;
    const auto cpa = makeAsn<CPA_PPDU>();
    cpa->mode_selector.mode_value = params.modeSelector;
    CPA_parameters& normal = allocate(cpa->normal_mode_parameters);

    setSelector(allocate(normal.responding_presentation_selector), params.PSel);
    // Two passes give two results, both with the same transfer syntax; the context itself is not
    // needed. As allocate runs on the same list in both passes, it has to hand back a list that
    // already exists, or the first result would be lost.
    for ([[maybe_unused]] const auto context : {AcseContext, MmsContext}) {
        Context_result& accepted = append(allocate(normal.presentation_context_definition_result_list));
        string2ObjectIdentifier(allocate(accepted.transfer_syntax_name), params.transportSyntaxName);
    }
    bitString2BIT_STRING(allocate(normal.presentation_requirements), params.presentationRequirments);

    // The chain stops at the first failure: a null AARE is not dereferenced, and the CPA is not
    // queued unless its user data has been set.
    const auto aare = getAARE();
    return aare && setUserData(allocate(normal.user_data), AcseContext, *aare) &&
           queue(get_asn_DEF_CPA_PPDU(), cpa.get());
}
