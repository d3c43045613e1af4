/*
 * Handles requests that were turned down, in both directions. A confirmed error or a reject from
 * the device is matched to its outstanding request by invoke id, and dropRefused then settles what
 * depended on that request and removes it. Requests that come from the device are answered with a
 * reject PDU over the IED's line.
 */
#include "mms/Refusals.h"

#include "mms/Control.h"
#include "mms/ErrorTexts.h"
#include "mms/FileServices.h"
#include "mms/ReadWrite.h"
#include "mms/RequestText.h"

namespace {

/// Hands a control request that the device turned down to its command.
void ActionOnErrorPdu(const ElemReq4Cfg& request, const std::string& answer)
{
    if (request.Command)
        request.Command->ErrorHandling(request, answer);
}

/// ISO 9506-2 RejectPDU, confirmed-requestPDU reason.
constexpr long UnrecognizedService = 1;

Received dropRefused(vuIedRT& ied, int slot, const std::string& answer, bool rejected)
{
    // A reference into the outstanding requests, so everything that reads it has to come before
    // Compress takes the slot out.
    const ElemReq4Cfg& request = *ied.ConfReqArray.GetElem(slot);
    Received result = request.FromProcedure ? Received::ProcedureRefusal : Received::Nothing;
    // The connection procedure gets the reason through these fields, as the return value tells
    // only that there was a refusal.
    if (request.FromProcedure) {
        ied.LastRefusal = requestText(request) + ": " + answer;
        ied.LastRefusalRejected = rejected;
    }
    if (request.service().present == ServiceRequest_PR_fileRead) {
        stopReadingFile(ied);
        // Replaces ProcedureRefusal as well: a refused fileRead is reported as a file response
        // whoever asked for it.
        result = Received::FileResponse;
    }
    // Marks the members as doubtful and counts the read off, so that the rest of the poll is not
    // held up by it.
    if (request.PolledSet)
        takeRefusedPoll(request, ied);
    ActionOnErrorPdu(request, answer);
    ied.ConfReqArray.Compress(slot);
    return result;
}

Received rejectAsUnrecognized(long invokeId, const std::string& service, vuIedRT& ied)
{
    ied.Put2Log("Reject the device's request:" + service + " with InvID=" + Int2Str(static_cast<int>(invokeId)));
    MmsPduPtr pdu = makeAsn<MMSpdu>();
    pdu->present = MMSpdu_PR_rejectPDU;
    RejectPdu& reject = pdu->choice.rejectPDU;
    // The device's own invoke id goes back to it, which lets it tell which of its requests was
    // rejected.
    allocate(reject.originalInvokeID) = invokeId;
    reject.rejectReason.present = RejectReason_PR_confirmed_requestPDU;
    reject.rejectReason.choice.confirmed_requestPDU = UnrecognizedService;
    if (ied.Line)
        ied.Line->answerDevice(*pdu);
    return Received::Nothing;
}

} // namespace

Received ParseConfirmedErrorPDU(vuIedRT& ied, const ConfirmedError& error)
{
    // Such an id is turned away before any search.
    if (error.invokeID <= 0)
        return Received::Mismatch;
    const int slot = ied.ConfReqArray.FindByInvID(error.invokeID);
    const ElemReq4Cfg* request = ied.ConfReqArray.GetElem(slot);
    // An id that is not outstanding may belong to a request already given up as lost, which is
    // harmless. Only an id that is unknown there too is a mismatch.
    if (!request && logIfLateAnswer(ied, error.invokeID))
        return Received::Nothing;
    if (!request) {
        ied.Put2Log("Not found query with " + std::to_string(error.invokeID));
        return Received::Mismatch;
    }
    ied.Put2Log(std::string("ConfirmedErrorPDU after Req:") + GetServiceConfReqById(request->service().present) +
                " with InvID=" + Int2Str(request->InvokeId));
    const ErrorClass& reason = error.serviceError.errorClass;
    const std::string answer = ErrorClassCode(reason.present, errorCodeOf(reason));
    ied.Put2Log("    " + answer);
    return dropRefused(ied, slot, answer, false);
}

Received ParseRejectPDU(const RejectPdu& reject, vuIedRT& ied)
{
    ied.Put2Log("Try Parse reject PDU");
    // The id is optional in a reject. Without it no request can be found, and the reject has no
    // effect beyond the log.
    const int slot = reject.originalInvokeID ? ied.ConfReqArray.FindByInvID(*reject.originalInvokeID) : -1;
    if (slot < 0 && reject.originalInvokeID)
        logIfLateAnswer(ied, *reject.originalInvokeID);
    // Unlike a confirmed error, a reject that fits no request is never a mismatch.
    return slot < 0 ? Received::Nothing : dropRefused(ied, slot, "a reject", true);
}

Received rejectRequest(const ConfirmedRequest& request, vuIedRT& ied)
{
    return rejectAsUnrecognized(request.invokeID, GetServiceConfReqById(request.service.present), ied);
}

Received rejectRequest(const RequestHead& request, vuIedRT& ied)
{
    return rejectAsUnrecognized(request.invokeID, "an unknown service", ied);
}

bool logIfLateAnswer(vuIedRT& ied, long invokeId)
{
    if (!ied.ConfReqArray.TakeLateAnswer(invokeId))
        return false;
    ied.Put2Log("A late answer to request " + std::to_string(invokeId) + ", which counted as lost, is passed over");
    return true;
}
