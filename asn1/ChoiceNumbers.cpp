// The `present` numbers of the CHOICEs appear in logs, results and stored type descriptors, and index tables of texts.
// Reordering the alternatives of a module must not go unnoticed.

#include "asn1/Codecs.h"

#include <initializer_list>

namespace {

// Walks the list with a counter that starts at 1 and stops at the first alternative whose number
// differs, so both a swap and a gap fail. With the numbers 1, 2, 4 the third comparison is 4
// against 3 and the result is false. An empty list passes, and so does one that stops early: an
// alternative appended to a CHOICE is checked only once it is listed here too.
template <class Choice>
constexpr bool countFromOne(std::initializer_list<Choice> alternatives)
{
    // Zero is left out because the generated enumerations use it for a CHOICE with nothing
    // selected.
    int expected = 1;
    for (const Choice alternative : alternatives) {
        // The counter moves on after the comparison, so the first alternative is held against 1
        // and the second against 2. An enumerator listed twice fails at its second place.
        if (alternative != expected++)
            return false;
    }
    return true;
}

} // namespace

// This holds on 64-bit Linux but not where long has 32 bits, as on 64-bit Windows; there the build
// stops here instead of cutting large values short.
static_assert(sizeof(long) == 8, "The codecs keep an INTEGER in a long, which has to hold 64 bits");

// Pins 1 for confirmed_RequestPDU up to 14 for conclude_ErrorPDU. The order is part of the check,
// so a failure is cured by looking at what uses the numbers, not by sorting this list.
static_assert(countFromOne({MMSpdu_PR_confirmed_RequestPDU, MMSpdu_PR_confirmed_ResponsePDU,
                            MMSpdu_PR_confirmed_ErrorPDU, MMSpdu_PR_unconfirmed_PDU, MMSpdu_PR_rejectPDU,
                            MMSpdu_PR_cancel_RequestPDU, MMSpdu_PR_cancel_ResponsePDU, MMSpdu_PR_cancel_ErrorPDU,
                            MMSpdu_PR_initiate_RequestPDU, MMSpdu_PR_initiate_ResponsePDU, MMSpdu_PR_initiate_ErrorPDU,
                            MMSpdu_PR_conclude_RequestPDU, MMSpdu_PR_conclude_ResponsePDU,
                            MMSpdu_PR_conclude_ErrorPDU}));

// Runs from 1 for status to 21 for fileDirectory; read is 4 and write is 5.
static_assert(countFromOne({ServiceRequest_PR_status,
                            ServiceRequest_PR_getNameList,
                            ServiceRequest_PR_identify,
                            ServiceRequest_PR_read,
                            ServiceRequest_PR_write,
                            ServiceRequest_PR_getVariableAccessAttributes,
                            ServiceRequest_PR_defineNamedVariableList,
                            ServiceRequest_PR_getNamedVariableListAttributes,
                            ServiceRequest_PR_deleteNamedVariableList,
                            ServiceRequest_PR_getDomainAttributes,
                            ServiceRequest_PR_kill,
                            ServiceRequest_PR_obtainFile,
                            ServiceRequest_PR_readJournal,
                            ServiceRequest_PR_writeJournal,
                            ServiceRequest_PR_reportJournalStatus,
                            ServiceRequest_PR_getCapabilityList,
                            ServiceRequest_PR_fileOpen,
                            ServiceRequest_PR_fileRead,
                            ServiceRequest_PR_fileClose,
                            ServiceRequest_PR_fileDelete,
                            ServiceRequest_PR_fileDirectory}));

// The services stand in the same order as in ServiceRequest. While both checks hold, a request and
// its response share one number, for example 4 for read and 17 for fileOpen.
static_assert(countFromOne({ServiceResponse_PR_status,
                            ServiceResponse_PR_getNameList,
                            ServiceResponse_PR_identify,
                            ServiceResponse_PR_read,
                            ServiceResponse_PR_write,
                            ServiceResponse_PR_getVariableAccessAttributes,
                            ServiceResponse_PR_defineNamedVariableList,
                            ServiceResponse_PR_getNamedVariableListAttributes,
                            ServiceResponse_PR_deleteNamedVariableList,
                            ServiceResponse_PR_getDomainAttributes,
                            ServiceResponse_PR_kill,
                            ServiceResponse_PR_obtainFile,
                            ServiceResponse_PR_readJournal,
                            ServiceResponse_PR_writeJournal,
                            ServiceResponse_PR_reportJournalStatus,
                            ServiceResponse_PR_getCapabilityList,
                            ServiceResponse_PR_fileOpen,
                            ServiceResponse_PR_fileRead,
                            ServiceResponse_PR_fileClose,
                            ServiceResponse_PR_fileDelete,
                            ServiceResponse_PR_fileDirectory}));

// informationReport is 1, unsolicitedStatus 2 and eventNotification 3.
static_assert(countFromOne({UnconfirmedService_PR_informationReport, UnconfirmedService_PR_unsolicitedStatus,
                            UnconfirmedService_PR_eventNotification}));

// The thirteen classes run from 1 for vmd_state to 13 for others. The number tells only the class;
// the code within it is read separately, by errorCodeOf.
static_assert(countFromOne({ErrorClass_PR_vmd_state, ErrorClass_PR_application_reference, ErrorClass_PR_definition,
                            ErrorClass_PR_resource, ErrorClass_PR_service, ErrorClass_PR_service_preempt,
                            ErrorClass_PR_time_resolution, ErrorClass_PR_access, ErrorClass_PR_initiate,
                            ErrorClass_PR_conclude, ErrorClass_PR_cancel, ErrorClass_PR_file, ErrorClass_PR_others}));

// The order is the same as in ObjectScope below: 1 for the VMD, 2 for a domain, 3 for the
// association.
static_assert(countFromOne({ObjectName_PR_vmd_specific, ObjectName_PR_domain_specific, ObjectName_PR_aa_specific}));

// Only the two outer alternatives are numbered here; what basicObjectClass holds is a value of its
// own.
static_assert(countFromOne({ObjectClass_PR_basicObjectClass, ObjectClass_PR_csObjectClass}));

// Matches ObjectName number for number, so a change to one order without the other breaks one of
// the two checks.
static_assert(countFromOne({ObjectScope_PR_vmdSpecific, ObjectScope_PR_domainSpecific, ObjectScope_PR_aaSpecific}));

// 1 stands for variables listed one by one and 2 for a list referred to by its name.
static_assert(countFromOne({VariableAccessSpecification_PR_listOfVariable,
                            VariableAccessSpecification_PR_variableListName}));

// Failure is 1 and success is 2, so both are nonzero and present cannot be tested as a truth
// value.
static_assert(countFromOne({AccessResult_PR_failure, AccessResult_PR_success}));

// Same numbers as AccessResult: reads and writes both report failure as 1 and success as 2.
static_assert(countFromOne({WriteOutcome_PR_failure, WriteOutcome_PR_success}));

// Sixteen alternatives, from 1 for array to 16 for utc_time. booleanArray takes 13, which moves
// objId, mMSString and utc_time to 14, 15 and 16.
static_assert(countFromOne({Data_PR_array, Data_PR_structure, Data_PR_boolean, Data_PR_bit_string, Data_PR_integer,
                            Data_PR_unsigned, Data_PR_floating_point, Data_PR_octet_string, Data_PR_visible_string,
                            Data_PR_generalized_time, Data_PR_binary_time, Data_PR_bcd, Data_PR_booleanArray,
                            Data_PR_objId, Data_PR_mMSString, Data_PR_utc_time}));

// Agrees with Data only up to bcd, which is 12 in both. There is no booleanArray here, so objId is
// 13 and utc_time 15, against 14 and 16 in Data. A number from one CHOICE must not be looked up in
// a table made for the other.
static_assert(countFromOne({TypeDescription_PR_array, TypeDescription_PR_structure, TypeDescription_PR_boolean,
                            TypeDescription_PR_bit_string, TypeDescription_PR_integer, TypeDescription_PR_unsigned,
                            TypeDescription_PR_floating_point, TypeDescription_PR_octet_string,
                            TypeDescription_PR_visible_string, TypeDescription_PR_generalized_time,
                            TypeDescription_PR_binary_time, TypeDescription_PR_bcd, TypeDescription_PR_objId,
                            TypeDescription_PR_mMSString, TypeDescription_PR_utc_time}));

// Requests and responses alternate: aarq 1, aare 2, rlrq 3, rlre 4, and abrt comes last as 5.
static_assert(countFromOne({ACSE_apdu_PR_aarq, ACSE_apdu_PR_aare, ACSE_apdu_PR_rlrq, ACSE_apdu_PR_rlre,
                            ACSE_apdu_PR_abrt}));

// The number names who gave the diagnostic: 1 for the service user, 2 for the service provider.
static_assert(countFromOne({Associate_source_diagnostic_PR_acse_service_user,
                            Associate_source_diagnostic_PR_acse_service_provider}));

// Same order as PDV_values below, though the two are separate enumerations and each needs its own
// check.
static_assert(countFromOne({External_encoding_PR_single_ASN1_type, External_encoding_PR_octet_aligned,
                            External_encoding_PR_arbitrary}));

// Simply encoded data is 1 and fully encoded data is 2.
static_assert(countFromOne({User_data_PR_simply_encoded_data, User_data_PR_fully_encoded_data}));

// single_ASN1_type is 1, octet_aligned 2 and arbitrary 3.
static_assert(countFromOne({PDV_values_PR_single_ASN1_type, PDV_values_PR_octet_aligned, PDV_values_PR_arbitrary}));
