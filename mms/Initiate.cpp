/*
 * Opens the MMS association: FormInitReqN packs the initiate request from the shared parameters,
 * and ParseInitResponce stores what the device granted in the vuIedRT. setPrjMMSDesc must have
 * supplied the parameters first, or no request is formed.
 */
#include "mms/Initiate.h"

#include "core/USockInfo.h"
#include "mms/InitiateRequest.h"

#include <algorithm>

namespace {

// Read and replaced just through atomic_load and atomic_store, so that threads may do both at
// once; a reader keeps the set it got.
std::shared_ptr<const vuTabMMSProtInfo> proposed;

struct RequiredService {
    int bit;
    const char* name;
    const char* complaint;
};

constexpr RequiredService RequiredServices[] = {
    {1, "getNameList", "Error:Sevice getNameList not supported: Base thread for this Ied will terminate"},
    {6, "getVariableAccessAttributes",
     "Error:Sevice  getVariableAccessAttributes not supported: Base thread for this Ied will terminate"},
    {4, "read", "Error:Sevice  read not supported: Base thread for this Ied will terminate"},
};

} // namespace

std::shared_ptr<const vuTabMMSProtInfo> PrjMMSDesc()
{
    return std::atomic_load(&proposed);
}

void setPrjMMSDesc(std::shared_ptr<const vuTabMMSProtInfo> parameters)
{
    std::atomic_store(&proposed, std::move(parameters));
}

bool SendBufSend(vuIedRT& ied, const MMSpdu& pdu, PduKind kind, MyBuf& packets)
{
    if (ied.protOSI.AcceptOutgoingPDU(pdu, kind) <= 0)
        return false;
    // One PDU may come out as several packets, which are added to what `packets` already holds.
    for (MyBuf packet(1); ied.protOSI.GetOutgoingPDU(packet) > 0;)
        packets.Add(packet);
    return true;
}

bool FormInitReqN(vuIedRT& ied, MyBuf& packets)
{
    const auto parameters = PrjMMSDesc();
    ied.InitiateAwaited = parameters && SendBufSend(ied, *MakeMMSInitRequest(*parameters), PduKind::INITREQ, packets);
    return ied.InitiateAwaited;
}

int ParseInitResponce(const InitiateResponse& response, vuIedRT& ied)
{
    ied.PutStatus(IedInitPass);
    const BIT_STRING_t& services = response.initResponseDetail.servicesSupportedCalled;
    ied.GrantedServices.FromBufMMS(services.buf, services.size, services.bits_unused);
    // Cleared first, so that a response without the detail does not leave the size from an earlier
    // one.
    ied.GrantedPduSize.reset();
    if (response.localDetailCalled)
        ied.GrantedPduSize = *response.localDetailCalled;
    const auto proposed = PrjMMSDesc();
    // The smaller of the two limits counts, or at most 1 without a proposal: 5 against a proposed
    // 3 gives 3. An answer of 0 is raised to 1 below.
    const long most =
        std::min<long>(response.negotiatedMaxServOutstandingCalling, proposed ? proposed->NegMaxOutstandReqCalling : 1);
    ied.MostOutstanding = static_cast<int>(std::clamp(most, 1L, long{ClElemReqArray::MaxCount}));
    int result = 0;
    for (const RequiredService& service : RequiredServices) {
        // There is no early exit, so that the log names every missing service.
        if (ied.GrantedServices.GetIdx(service.bit) != 1) {
            ied.Put2Log(service.complaint);
            ied.logError("ParseInitResponce", std::string("The device does not grant the service ") + service.name +
                                                  ", which the line needs; it connects again after t0");
            result = -1;
        }
    }
    return result;
}
