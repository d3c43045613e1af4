#include "mms/Refusals.h"

#include "mms/ErrorTexts.h"
#include "mms/FileServices.h"
#include "mms/MmsNames.h"
#include "mms/ReadWrite.h"

namespace {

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

std::string firstVariableOf(const VariableAccessSpecification& access)
{
    if (access.present == VariableAccessSpecification_PR_variableListName)
        return textOfName(access.choice.variableListName);
    const auto variables = itemsOf(access.choice.listOfVariable);
    const ObjectName* name = variables.empty() ? nullptr : nameOf(variables[0]);
    return name ? textOfName(*name) : "";
}

/// What a request is about, where the procedure may ask for it.
std::string objectOf(const ServiceRequest& service)
{
    const auto& asked = service.choice;
    switch (service.present) {
    case ServiceRequest_PR_getNameList:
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

/// The service and its object, as the host's log names a refused request.
std::string requestText(const ElemReq4Cfg& request)
{
    const std::string object = objectOf(request.service());
    return GetServiceConfReqById(request.service().present) + (object.empty() ? "" : " " + object);
}

void ActionOnErrorPdu(const ElemReq4Cfg& request)
{
    if (request.Command)
        request.Command->ErrorHandling();
}

Received dropRefused(vuIedRT& ied, int slot, const std::string& answer)
{
    const ElemReq4Cfg& request = *ied.ConfReqArray.GetElem(slot);
    Received result = request.FromProcedure ? Received::ProcedureRefusal : Received::Nothing;
    if (request.FromProcedure)
        ied.LastRefusal = requestText(request) + ": " + answer;
    if (request.service().present == ServiceRequest_PR_fileRead) {
        stopReadingFile(ied);
        result = Received::FileResponse;
    }
    if (request.PolledSet)
        takeRefusedPoll(request, ied);
    ied.ConfReqArray.Compress(slot);
    return result;
}

} // namespace

Received ParseConfirmedErrorPDU(vuIedRT& ied, const ConfirmedError& error)
{
    if (error.invokeID <= 0)
        return Received::Mismatch;
    const int slot = ied.ConfReqArray.FindByInvID(error.invokeID);
    const ElemReq4Cfg* request = ied.ConfReqArray.GetElem(slot);
    if (!request) {
        ied.Put2Log("Not found query with " + std::to_string(error.invokeID));
        return Received::Mismatch;
    }
    ied.Put2Log(std::string("ConfirmedErrorPDU after Req:") + GetServiceConfReqById(request->service().present) +
                " with InvID=" + Int2Str(request->InvokeId));
    ActionOnErrorPdu(*request);
    const ErrorClass& reason = error.serviceError.errorClass;
    const std::string answer = ErrorClassCode(reason.present, errorCodeOf(reason));
    ied.Put2Log("    " + answer);
    return dropRefused(ied, slot, answer);
}

Received ParseRejectPDU(const RejectPdu& reject, vuIedRT& ied)
{
    ied.Put2Log("Try Parse reject PDU");
    const int slot = reject.originalInvokeID ? ied.ConfReqArray.FindByInvID(*reject.originalInvokeID) : -1;
    return slot < 0 ? Received::Nothing : dropRefused(ied, slot, "a reject");
}
