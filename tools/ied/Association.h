#pragma once

#include "tools/ied/Device.h"

namespace sim {

class Peer;

/// One connection to a device, without a transport: bytes in, bytes out. Destroying it is losing the connection.
class Association {
public:
    /// `wake` is called, with the device locked, when output appears or the device closes the connection.
    explicit Association(Device& device, std::function<void()> wake = {});
    ~Association();
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

    /// Takes any piece of the client's stream, and serves the requests that it completes.
    void receive(const std::uint8_t* data, std::size_t size);
    void receive(const Bytes& bytes) { receive(bytes.data(), bytes.size()); }
    /// What the device has sent: all of it, unless Settings::outputChunk is set.
    Bytes takeOutput();
    /// Whether the device has ended the connection. Output may still be waiting.
    bool closed() const;
    int number() const;

private:
    std::shared_ptr<Station> m_station;
    Peer* m_peer;
};

} // namespace sim
