#pragma once

#include <cstdint>

enum class StackStatus : uint32_t {
    CON_REQ_TRANS = 1001, ///< The transport connection is requested, its confirm is awaited.
    CON_EST_TRANS = 1002, ///< The transport connection is up, the association is being established.
    DATA_TRANS = 1003,    ///< The association is established.
    STACK_CLOSED = 1008,  ///< New, reset, failed or disconnected.
};

/// What an outgoing MMS PDU is to the association. Any value but the two Initiate kinds is data.
enum class PduKind : uint32_t { DATA = 100, INITREQ = 101, INITRESP = 102 };

/// The ISO service primitives: the layer (N, T, S, P, A), the service and request/indication/response/confirm.
enum class StackEvent : uint32_t {
    None = 0,

    NDISind = 2001,
    NCONconf = 2002,
    NRSTind = 2003,

    TCONreq = 2101, ///< Also the user's request to connect.
    TCONresp = 2102,
    TDISreq = 2103,
    TDISind = 2104,
    TCONconf = 2105,
    TCONind = 2106,

    SCONreq = 3101,  ///< Upwards: a CN has arrived.
    SCONresp = 3102, ///< Upwards: an AC has arrived.
    SRELreq = 3104,
    SUABreq = 3106,
    SDISind = 3107,
    SDTind = 3108,

    PUABreq = 4104,
    AUABreq = 4105,
    PCONreq = 4107,
    PCONrespPLUS = 4108,
    PCONconf = 4109,
};

enum class StateId : uint32_t {
    WFNC = 2211, ///< Waits for the network connection.
    WFCC = 2212, ///< Waits for the connection confirm.
    OPEN = 2213,
    WFRESP = 2214, ///< Waits for the session's response to a connection request.
    CLOSED = 2215,

    Sta01 = 3301,  ///< Idle.
    Sta01B = 3303, ///< Waits for the transport connection.
    Sta01C = 3304, ///< Waits for a CN.
    Sta02A = 3305, ///< Waits for the AC.
    Sta08 = 3307,  ///< Waits for the presentation layer's response to a CN.
    Sta713 = 3311, ///< Data transfer.

    Sta10 = 4301, ///< Idle.
    Sta11 = 4302, ///< Waits for the CPA.
    Sta12 = 4303, ///< Waits for the user's response to a CP.
    StaT0 = 4304, ///< Data transfer.
};

/// The layers from the bottom up.
enum class LayerIndex : uint32_t { Transport, Session, Presentation };
