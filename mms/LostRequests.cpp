#include "mms/LostRequests.h"

#include "mms/Control.h"
#include "mms/ControlRequests.h"
#include "mms/FileServices.h"
#include "mms/PollArrival.h"
#include "mms/ReadWrite.h"

namespace {

/// The device may still carry the request out, so a report about it must not pass for one about a later command.
void abandonUnanswered(CmdDesc& command)
{
    command.Ied.Put2Log("Cmd for " + command.DOI.text() + " got no answer");
    acknowledge(command, false);
    command.Abandon();
}

} // namespace

bool takeLostRequest(const ElemReq4Cfg& request, vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    if (request.PolledSet)
        takeLostPollRead(request, ied); // which ends its poll's arrival
    if (isAwaitedByCommand(request))
        abandonUnanswered(*request.Command);
    if (request.service().present == ServiceRequest_PR_fileRead)
        stopReadingFile(ied);
    return isFileRequest(request) && !isListing(request);
}
