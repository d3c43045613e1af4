/*
 * Builds the confirmed requests of the file services: newRequest makes the PDU for a service, and
 * the body of that same service is then filled in; sending is left to the caller.
 */
#include "mms/RequestParts.h"

MmsPduPtr pduGetFileDirectoryReq(std::string_view fileSpecification, std::string_view continueAfter)
{
    auto pdu = newRequest(ServiceRequest_PR_fileDirectory);
    FileDirectoryRequest& request = bodyOf(*pdu).fileDirectory;
    // An empty argument leaves its optional field out of the request instead of sending an empty
    // name.
    if (!fileSpecification.empty())
        setText(append(allocate(request.fileSpecification)), fileSpecification);
    if (!continueAfter.empty())
        setText(append(allocate(request.continueAfter)), continueAfter);
    return pdu;
}

MmsPduPtr pduGetFileOpenReq(std::string_view fileName)
{
    auto pdu = newRequest(ServiceRequest_PR_fileOpen);
    setText(append(bodyOf(*pdu).fileOpen.fileName), fileName);
    return pdu;
}

MmsPduPtr pduGetFileReadReq(long frsmId)
{
    auto pdu = newRequest(ServiceRequest_PR_fileRead);
    bodyOf(*pdu).fileRead = frsmId;
    return pdu;
}

MmsPduPtr pduGetFileCloseReq(long frsmId)
{
    auto pdu = newRequest(ServiceRequest_PR_fileClose);
    bodyOf(*pdu).fileClose = frsmId;
    return pdu;
}
