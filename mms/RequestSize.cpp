/*
 * Measures a request by encoding it whole under a substituted invoke id, then puts the given id
 * back. A size equal to the granted one fits.
 */
#include "mms/RequestSize.h"

std::size_t sizeOnTheWire(MMSpdu& request)
{
    long& invokeId = request.choice.confirmed_RequestPDU.invokeID;
    const long given = std::exchange(invokeId, vuIedRT::LastInvokeId);
    const std::size_t size = encodeDer(request).size();
    invokeId = given;
    return size;
}

bool fitsGrantedSize(const vuIedRT& ied, MMSpdu& request)
{
    return !ied.GrantedPduSize || static_cast<long long>(sizeOnTheWire(request)) <= *ied.GrantedPduSize;
}
