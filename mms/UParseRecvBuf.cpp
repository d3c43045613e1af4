#include "mms/UParseRecvBuf.h"

#include "core/ContentsFence.h"
#include "core/FormatText.h"
#include "core/USockInfo.h"
#include "mms/ConfigRevisionRead.h"
#include "mms/FileServices.h"
#include "mms/InformationReports.h"
#include "mms/Initiate.h"
#include "mms/NameLists.h"
#include "mms/ReadWrite.h"
#include "mms/Refusals.h"
#include "mms/RequestText.h"

#include <cstdio>

namespace {

MmsPduPtr GetMMSpdu(vuIedRT& ied, const MyBuf& buffer)
{
    Decoded<MMSpdu> decoded = decodeBer<MMSpdu>(buffer.Data(), buffer.Length());
    if (!decoded.value) {
        const std::string text = formatText("Error on Rake MMS-PDU; byte consumed = %d, BUFF COUNT=%d",
                                            static_cast<int>(decoded.consumed), buffer.Length());
        ied.Put2Log(text);
        ied.Prt2KivLog("GetMMSpdu", text);
    }
    return std::move(decoded.value);
}

/// Negative when the response does not fit the request.
int ParseConfReqResp(const ElemReq4Cfg& request, const ServiceResponse& response, vuIedRT& ied)
{
    if (static_cast<int>(request.service().present) != static_cast<int>(response.present))
        return -1;
    const auto& asked = request.service().choice;
    const auto& answered = response.choice;
    switch (response.present) {
    case ServiceResponse_PR_getNameList:
        return ParseGetNameList(asked.getNameList, answered.getNameList, ied);
    case ServiceResponse_PR_read:
        if (isConfigRevisionRead(ied, request))
            return ParseConfigRevisions(answered.read, ied);
        return ParseRead(request, answered.read, ied);
    case ServiceResponse_PR_write:
        return ParseWrite(request, answered.write, ied);
    case ServiceResponse_PR_getVariableAccessAttributes:
        return ParseGetVariableAccessAttributes(asked.getVariableAccessAttributes, answered.getVariableAccessAttributes,
                                                ied);
    case ServiceResponse_PR_getNamedVariableListAttributes:
        return ParseGetNamedVariableListAttributes(asked.getNamedVariableListAttributes,
                                                   answered.getNamedVariableListAttributes, ied);
    case ServiceResponse_PR_defineNamedVariableList:
    case ServiceResponse_PR_deleteNamedVariableList:
        return 0;
    case ServiceResponse_PR_fileDirectory:
        return ParseFileDirectoryResp(answered.fileDirectory, ied);
    case ServiceResponse_PR_fileOpen:
        return ParseFileOpenResp(answered.fileOpen, ied);
    case ServiceResponse_PR_fileRead:
        return ParseFileReadResp(answered.fileRead, ied);
    case ServiceResponse_PR_fileClose:
        return ParseFileCloseResp(ied);
    default:
        return -1;
    }
}

Received kindOfAnswer(const ElemReq4Cfg& request)
{
    if (request.FromProcedure)
        return Received::ProcedureResponse;
    return isFileRequest(request) ? Received::FileResponse : Received::Response;
}

Received misfitOf(const ElemReq4Cfg& request)
{
    return request.FromProcedure ? Received::ProcedureMisfit : Received::Mismatch;
}

Received parseResponse(const ConfirmedResponse& response, vuIedRT& ied)
{
    const int slot = ied.ConfReqArray.FindByInvID(response.invokeID);
    const ElemReq4Cfg* request = ied.ConfReqArray.GetElem(slot);
    if (!request) {
        logIfLateAnswer(ied, response.invokeID);
        return Received::Nothing;
    }
    const bool fits = ParseConfReqResp(*request, response.service, ied) >= 0;
    if (!fits)
        ied.Put2Log("ParseElemQueue: Error on ParseConfReqResp (regular stady)");
    if (!fits && request->FromProcedure)
        ied.LastRefusal = requestText(*request) + ": an answer that does not fit it";
    const Received result = fits ? kindOfAnswer(*request) : misfitOf(*request);
    ied.ConfReqArray.Compress(slot);
    logOutstandingCount(ied);
    return result;
}

Received parseInitiateAnswer(const MMSpdu& pdu, vuIedRT& ied)
{
    const bool expected = std::exchange(ied.InitiateAwaited, false) && pdu.present == MMSpdu_PR_initiate_ResponsePDU;
    if (!expected) {
        const std::string text = "Unexpected MMS PDU of kind " + Int2Str(pdu.present);
        ied.Put2Log(text);
        ied.Prt2KivLog("ParseMMS", text);
    }
    const bool accepted = expected && ParseInitResponce(pdu.choice.initiate_ResponsePDU, ied) == 0;
    const Received result = accepted ? Received::Associated : Received::InitiateRefused;
    ied.Put2Log(" ParseInitResponce retval=" + Int2Str(static_cast<int>(result)));
    return result;
}

} // namespace

Received ParseMMS(vuIedRT& ied, const MyBuf& buffer)
{
    const ContentsFence fence(buffer);
    const MmsPduPtr pdu = GetMMSpdu(ied, buffer);
    if (!pdu) {
        if (const auto request = decodeBer<RequestHead>(buffer.Data(), buffer.Length()).value;
            request && !ied.InitiateAwaited)
            return rejectRequest(*request, ied);
        constexpr const char* Undecodable = "Get NULL PTR on MMSresp";
        ied.Put2Log(Undecodable);
        std::puts(Undecodable);
        return Received::Undecodable;
    }
    if (ied.InitiateAwaited)
        return parseInitiateAnswer(*pdu, ied);
    if (pdu->present == MMSpdu_PR_confirmed_RequestPDU)
        return rejectRequest(pdu->choice.confirmed_RequestPDU, ied);

    const QOptex::Guard guard(ied.StatusLock);
    switch (pdu->present) {
    case MMSpdu_PR_confirmed_ResponsePDU:
        return parseResponse(pdu->choice.confirmed_ResponsePDU, ied);
    case MMSpdu_PR_confirmed_ErrorPDU:
        return ParseConfirmedErrorPDU(ied, pdu->choice.confirmed_ErrorPDU);
    case MMSpdu_PR_rejectPDU:
        return ParseRejectPDU(pdu->choice.rejectPDU, ied);
    case MMSpdu_PR_unconfirmed_PDU:
        if (const UnconfirmedService& service = pdu->choice.unconfirmed_PDU.service;
            service.present == UnconfirmedService_PR_informationReport)
            ParseInformationRep(service.choice.informationReport, ied);
        return Received::Nothing;
    default:
        return parseInitiateAnswer(*pdu, ied);
    }
}
