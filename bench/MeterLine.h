#pragma once

#include "bench/LiveLine.h"

namespace bench {

/// The reference of the value of a measurement.
std::string valueName(uint32_t index);
/// Measurements (value, q and t) in data sets that have a report block each.
sim::Device meterDevice(uint32_t tags, uint32_t setSize);
/// One tag for each measurement of such a device, and the description of its data sets and blocks.
host::LineConfig meterConfig(uint32_t tags, uint32_t setSize, uint32_t number);

/// Reports as they were on the wire, and what they deliver.
struct Traffic {
    sim::Bytes bytes;
    uint64_t reports = 0;
    Tally tally;

    Traffic repeated(uint64_t times) const;
};

/// A line to a device of measurements (value, q and t; one tag each), in data sets that have a report block each.
class MeterLine {
public:
    MeterLine(uint32_t tags, uint32_t setSize, uint32_t number = 1);

    LiveLine& live() { return m_live; }
    /// Waits for the end of the connection procedure and for the interrogation of every tag.
    void awaitRunning();
    /// Lets the device report a new value for every tag, and gives those reports for sending again.
    Traffic record();
    void send(const Traffic& traffic);

    /// The values that were sent and have not arrived so far.
    uint64_t outstanding() const;
    /// Throws when more values than were sent have arrived, or all have and one is wrong.
    void verify() const;
    /// Throws unless every value that was sent arrives.
    void awaitDelivery() const;

private:
    const uint32_t m_tags;
    const uint32_t m_setSize;
    sim::Device m_device;
    LiveLine m_live;
    Tally m_sent;
};

} // namespace bench
