#pragma once

#include "asn1/Mms.h"

class vuTabMMSProtInfo;

/// The initiate-RequestPDU that proposes these parameters.
MmsPduPtr MakeMMSInitRequest(const vuTabMMSProtInfo& proposed);
