#pragma once

// The road of every MMS PDU that the device sends.

class MyBuf;
class vuIedRT;

/// What a received PDU asks of the line.
enum class Received {
    InitiateRefused = -10,
    Undecodable = -6,
    Mismatch = -1, ///< An answer that does not fit its request.
    Nothing = 0,
    Associated = 10,
    Response = 1500,
    FileResponse = 1600,
    ProcedureResponse, ///< The answer that the connection procedure waits for.
    ProcedureRefusal,  ///< An error or a reject in its place.
    ProcedureMisfit,   ///< An answer to it that does not fit it.
};

/// Decodes one PDU and applies it to the IED.
Received ParseMMS(vuIedRT& ied, const MyBuf& buffer);
