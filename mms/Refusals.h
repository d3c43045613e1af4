#pragma once

// The two ways in which a device turns a request down. Either takes it off the outstanding requests.

#include "ied/UIedClass.h"
#include "mms/UParseRecvBuf.h"

Received ParseConfirmedErrorPDU(vuIedRT& ied, const ConfirmedError& error);
Received ParseRejectPDU(const RejectPdu& reject, vuIedRT& ied);
