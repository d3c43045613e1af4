#pragma once

#include "config/MmsParameters.h"
#include "ied/UIedClass.h"

class MyBuf;

/// What the lines of the process propose in their Initiate; null before the first has started up. Any thread may ask.
std::shared_ptr<const vuTabMMSProtInfo> PrjMMSDesc();
void setPrjMMSDesc(std::shared_ptr<const vuTabMMSProtInfo> parameters);

/// Hands a PDU to the IED's stack, and appends all the packets that carry it; false when there are none.
bool SendBufSend(vuIedRT& ied, const MMSpdu& pdu, PduKind kind, MyBuf& packets);
/// Appends the packets of the Initiate request; false when the stack gives none.
bool FormInitReqN(vuIedRT& ied, MyBuf& packets);
/// 0 when the device grants the services that the connection procedure needs, else -1.
int ParseInitResponce(const InitiateResponse& response, vuIedRT& ied);
