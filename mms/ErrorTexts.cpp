/*
 * Looks up fixed texts for MMS service errors, data access errors and confirmed services. A number
 * is turned into a row of a constant table, checked by hasRow, and a number without a row gets a
 * general text. The order of the rows therefore carries their meaning: a row that is inserted or
 * moved changes the texts of other numbers. Nothing here keeps state, and the texts returned as
 * pointers live as long as the program.
 */
#include "mms/ErrorTexts.h"

#include "asn1/Mms.h"

#include <array>

namespace {

// The length of the longest list, that of the file class; a class with more codes needs a larger
// number here, or the table does not compile.
constexpr size_t MostCodesInAClass = 9;

struct ErrorClassTexts {
    const char* name;
    std::array<const char*, MostCodesInAClass> codes; ///< From code 1 on; code 0 is "other" in every class.
    // Used for codes that are out of range or have no text of their own.
    const char* anyOtherCode;
};

/// From vmd-state to file.
constexpr ErrorClassTexts ErrorClasses[] = {
    {"class=vmd_state",
     {"Code=vmd_state_conflict", "Code=vmd_operational_problem", "Code=domain_transfer_problem",
      "Code=state_machine_id_invalid"},
     "Code=default"},
    {"Class=application_reference;",
     {"Code= unreachable", "Code=connection_lost", "Code=invalid", "Code=context_unsupported"},
     "Code=default"},
    {"Class=definition;",
     {"Code=undefined", "Code=address", "Code= ;", "Code=inconsistent", "Code=exists", "Code=inconsistent"},
     "Code=default;"},
    {"Class=resource;",
     {"Code=unavailable", "Code=memory_unavailable", "Code=mass_storage_unavailable", "Code=capability_unavailable",
      "Code=capability_unknown"},
     "Code=default"},
    {"Class=service;",
     {"Code=primitives_out_of_sequence", "Code=object_state_conflict", "Code=default", "Code=continuation_invalid",
      "Code=object_constraint_conflict"},
     "Code=default"},
    {"Class=service_preempt;", {"Code=timeout", "Code=deadlock", "Code=cancel"}, "Code= default"},
    {"Class=time_resolution;", {"Code=unsupportable_time_resolution"}, "Code=default"},
    {"Class=access;",
     {"Code=object_access_unsupported", "Code=object_non_existent", "Code=object_access_denied",
      "Code=object_invalidated"},
     "Code=default"},
    {"Class=initiate;",
     {"Code=default", "Code=default", "Code=max_services_outstanding_calling_insufficient",
      "Code=max_services_outstanding_called_insufficient", "Code=service_CBB_insufficient",
      "Code=parameter_CBB_insufficient", "Code=nesting_level_insufficient"},
     "Code=default"},
    {"Class=conclude;", {"Code=further_communication_required"}, "Code=default"},
    {"cancel;", {"Code=invoke_id_unknown", "Code=cancel_not_possible"}, "Code=default"},
    {"Class=file;",
     {"Code=filename_ambiguous", "Code=file_busy", "Code=syntax_error", "Code=content_type_invalid",
      "Code=position_invalid", "Code=file_access_denied", "Code=file_non_existent", "Code=duplicate_filename",
      "Code= "},
     "Code=default"},
};
// This checks the number of rows, not their order; row 0 is vmd-state, so the class with number n
// has row n - 1.
static_assert(std::size(ErrorClasses) == ErrorClass_PR_file);

struct AccessErrorTexts {
    const char* forWrite;
    const char* forRead;
};

// The row is the error code itself: 3 gives the texts for object-access-denied.
constexpr AccessErrorTexts AccessErrors[] = {
    {"object-invalidated", "DataAccessError_object_invalidated"},
    {"hardware-fault", "DataAccessError_hardware_fault"},
    {"temporarily-unavailable", "DataAccessError_temporarily_unavailable"},
    {"object-access-denied", "DataAccessError_object_access_denied"},
    {"object-undefined", "DataAccessError_object_undefined"},
    {"invalid-address", "DataAccessError_invalid_address"},
    {"type-unsupported", "DataAccessError_type_unsupported"},
    {"type-inconsistent", "DataAccessError_type_inconsistent"},
    {"object-attribute-inconsistent", "DataAccessError_object_attribute_inconsistent"},
    {"object-access-unsupported", "DataAccessError_object_access_unsupported"},
    {"object-non-existent", "DataAccessError_object_non_existent"},
    {"object-value-invalid", "DataAccessError_object_value_invalid"},
};
constexpr AccessErrorTexts UnknownAccessError = {"unknow-data-error", "UNK_failure"};

constexpr const char* ServiceNames[] = {
    "NOTHING",
    "status",
    "getNameList",
    "identify",
    "read",
    "write",
    "getVariableAccessAttributes",
    "defineNamedVariableList",
    "getNamedVariableListAttributes",
    "deleteNamedVariableList ",
    "getDomainAttributes",
    "kill",
    " ",
    " ",
    "writeJournal",
    "reportJournalStatus",
    "getCapabilityList",
    "fileOpen",
    "fileRead",
    "fileClose",
    " ",
    "fileDirectory",
};
// The row is the `present` number, and a blank name keeps the place of a number in between: 4
// gives read, 12 a blank.
static_assert(std::size(ServiceNames) == ServiceRequest_PR_fileDirectory + 1);

template <class Table>
bool hasRow(const Table& table, long row)
{
    return row >= 0 && static_cast<size_t>(row) < std::size(table);
}

const char* codeText(const ErrorClassTexts& texts, long code)
{
    if (code == 0)
        return "Code=other";
    // Code n has entry n - 1. Each list has 9 places and the unfilled ones are null, so being in
    // range is not enough: for time-resolution, code 2 finds null and code 10 finds no place, and
    // both give the general text. A null must not get through, as ErrorClassCode appends the
    // result to a std::string.
    const bool listed = code > 0 && hasRow(texts.codes, code - 1) && texts.codes[code - 1];
    return listed ? texts.codes[code - 1] : texts.anyOtherCode;
}

const AccessErrorTexts& accessError(long code)
{
    return hasRow(AccessErrors, code) ? AccessErrors[code] : UnknownAccessError;
}

} // namespace

std::string ErrorClassCode(int errorClass, long code)
{
    if (errorClass == ErrorClass_PR_NOTHING)
        return "class=NOTHING;Code=Unknow";
    if (errorClass == ErrorClass_PR_others)
        return "Class=others;Code=empty";
    const long row = static_cast<long>(errorClass) - ErrorClass_PR_vmd_state;
    if (!hasRow(ErrorClasses, row))
        return "Class=Unk;Code=Unk";
    // Class 4 with code 2 reads row 3 and gives Class=resource;Code=memory_unavailable.
    return std::string(ErrorClasses[row].name) + codeText(ErrorClasses[row], code);
}

const char* SDataAccessErr(long code)
{
    return accessError(code).forWrite;
}

const char* getStrAccessResultFailure(long code)
{
    return accessError(code).forRead;
}

const char* GetServiceConfReqById(int service)
{
    return hasRow(ServiceNames, service) ? ServiceNames[service] : "Unknow";
}
