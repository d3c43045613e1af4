#pragma once

#include "config/MyBitStr.h"

#include <cstdint>
#include <string_view>

/// The values of an MMS Initiate response.
struct ExInitRespMMS {
    uint32_t localDetailCalled = 0;
    uint16_t negotiatedDataStructureNestingLevel = 0;
    uint16_t negotiatedMaxServOutstandingCalled = 0;
    uint16_t negotiatedVersionNumber = 0;
    MyBitStr negotiatedParameterCBB;
    MyBitStr servicesSupportedCalled;
    uint32_t presentationContextIdentifier = 0;
};

/// Reads the built-in resource ":/InitMMS"; the path is not used.
void ExInitRespMMSFromIniFile(std::string_view path, ExInitRespMMS& out);
/// Applies one "key=value" line; 0 when it has no "=", else 1.
int Pchar2ExInitRespElem(std::string_view line, ExInitRespMMS& out);
