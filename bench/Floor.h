#pragma once

#include "bench/MeterLine.h"

namespace bench {

/// The least that any client has to do: a thread that reads a socket, decodes each MMS PDU and frees it.
class Floor {
public:
    Floor();
    ~Floor();

    /// The processor time that the thread takes for this traffic.
    double timeFor(const Traffic& traffic);

private:
    void read();
    void takePacket(const uint8_t* packet, size_t length);

    sim::Device m_device;
    sim::Server m_server{m_device};
    sim::Descriptor m_socket;
    sim::Bytes m_unit; ///< The segments of a PDU so far.
    std::atomic<uint64_t> m_decoded{0};
    std::thread m_thread;
};

} // namespace bench
