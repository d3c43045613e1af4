#pragma once

#include "bench/MeterLine.h"

namespace bench {

/// The least that any client has to do: a thread that reads a socket, takes the PDUs out of their TPKTs and looks at
/// each, in one of two ways.
class Floor {
public:
    enum class Look {
        Codec, ///< Decodes the presentation PDU and the MMS PDU in it with the generated codecs, and frees both.
        Walk,  ///< Steps through every element of the presentation PDU, checking each length against its end.
    };

    explicit Floor(Look look);
    ~Floor();

    /// The processor time that the thread takes for this traffic.
    double timeFor(const Traffic& traffic);

private:
    void read();
    void takePacket(const uint8_t* packet, size_t length);

    const Look m_look;
    sim::Device m_device;
    sim::Server m_server{m_device};
    sim::Descriptor m_socket;
    sim::Bytes m_unit; ///< The segments of a PDU so far.
    std::atomic<uint64_t> m_looked{0};
    std::thread m_thread;
};

} // namespace bench
