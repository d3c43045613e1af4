#pragma once

// Tests of the kind of a PDU, and an encoder's sink.

#include "asn1/Mms.h"
#include "core/USockInfo.h"

inline bool IsMMSconfresp(const MMSpdu& pdu)
{
    return pdu.present == MMSpdu_PR_confirmed_ResponsePDU;
}

inline bool IsConfirmedErrorPDU(const MMSpdu& pdu)
{
    return pdu.present == MMSpdu_PR_confirmed_ErrorPDU;
}

inline bool IsMMSUnconf(const MMSpdu& pdu)
{
    return pdu.present == MMSpdu_PR_unconfirmed_PDU;
}

/// Where write_outMMS collects its bytes.
inline MyBuf* GlobBuf = nullptr;

/// A write callback for der_encode; -1 without a GlobBuf.
inline int write_outMMS(const void* bytes, size_t count, void* /*context*/)
{
    return GlobBuf ? GlobBuf->Add(bytes, static_cast<int>(count)) : -1;
}
