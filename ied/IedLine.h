#pragma once

#include "asn1/Mms.h"

#include <cstdint>

struct ItemTag61850;
struct kivMyTag;

/// The line, as the IED runtime and the MMS services see it. Only logToHost and SetKvit are for other threads too.
class IedLine {
public:
    virtual ~IedLine() = default;

    virtual uint32_t lineNumber() const = 0;
    /// The host's date in seconds since 1970: for the times that the host and the device are given, never for a wait,
    /// since the host may step it.
    virtual double hostTime() const = 0;
    /// Seconds on the host's tick counter, its wrap included: what every wait and time-out is measured by. From any
    /// thread; it never goes back.
    virtual double steadyTime() const = 0;
    virtual void logToHost(int level, const char* function, const char* text) const = 0;

    /// Sends a request of the file service outside the IED's queue, once it holds up neither a poll nor a command.
    virtual void WriteMMS(MmsPduPtr request) = 0;
    /// Sends what answers a PDU of the device, such as a reject; no answer is awaited.
    virtual void answerDevice(const MMSpdu& answer) = 0;
    /// The connection procedure is over, and the line may tell the host that it is active.
    virtual void procedureEnded() = 0;

    /// Queues the current value of a signal for its host tag; 0, or -1 when it has none to deliver. The value gets the
    /// device's time only where the signal's time stamp came along with it (MyBufValueC::Arrival).
    virtual int ToMyTagKiv(int signalIndex) = 0;
    /// Acknowledges ("kvit") a command to the host tag that started it. The worker thread must hold no lock.
    virtual void SetKvit(ItemTag61850& item, uint8_t value, bool positive) = 0;
    /// Acknowledges negatively a write that has started no command, with the value that was written. The worker
    /// thread must hold no lock.
    virtual void refuseWrite(const kivMyTag& write) = 0;
};
