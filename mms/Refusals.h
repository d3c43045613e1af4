#pragma once

// The two ways in which a device turns a request down. Either takes it off the outstanding requests.
// The client turns down every request of the device in the second way.

#include "ied/UIedClass.h"
#include "mms/UParseRecvBuf.h"

Received ParseConfirmedErrorPDU(vuIedRT& ied, const ConfirmedError& error);
Received ParseRejectPDU(const RejectPdu& reject, vuIedRT& ied);
/// Rejects a request of the device, as a client serves none; the association goes on.
Received rejectRequest(const ConfirmedRequest& request, vuIedRT& ied);
/// The same for a request of a service that the client does not know.
Received rejectRequest(const RequestHead& request, vuIedRT& ied);
/// An answer of any kind to a request that counted as lost costs nothing, and is noted in the IED log; false where the
/// invoke id is none of them.
bool logIfLateAnswer(vuIedRT& ied, long invokeId);
