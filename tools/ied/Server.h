#pragma once

#include "tools/ied/Device.h"

#include <atomic>
#include <thread>

namespace sim {

/// Owns a file descriptor.
class Descriptor {
public:
    /// Throws std::system_error for a negative number, with errno.
    explicit Descriptor(int number);
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    operator int() const { return m_number; }

private:
    int m_number;
};

/// Serves a device on 127.0.0.1 from a thread of its own. The device must outlive it.
class Server {
public:
    /// Port 0 lets the system choose. Throws std::system_error when it cannot listen.
    explicit Server(Device& device, std::uint16_t port = 0);
    ~Server();

    std::uint16_t port() const { return m_port; }
    /// New connections are refused; those that exist stay, and so does the port.
    void stopListening();
    void resumeListening();

private:
    void run();
    void wake() const;

    Device& m_device;
    Descriptor m_listener;
    Descriptor m_wakeUp;
    std::uint16_t m_port;
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

} // namespace sim
