#pragma once

#include "tools/host/Channel.h"

#include <array>

namespace host {

/// A non-blocking TCP client. It takes numeric addresses only, since looking up a name would block.
class TcpChannel : public Channel {
public:
    ~TcpChannel() override { release(State::Closed); }

    void open(const kivDriver& settings) override;
    void close() override;
    uint32_t poll() override;
    int read(void* buffer, int length, uint32_t ms) override;
    int write(const void* buffer, int length, uint32_t ms) override;
    pollfd watched() override;

private:
    enum class State { Closed, Connecting, Connected, Failed };

    void startConnecting(const std::string& address, uint32_t port);
    void finishConnecting();
    void awaitPeersClose();
    bool receive();
    int send(const void* buffer, int length);
    bool ready(short events, uint32_t ms) const;
    void fail(const std::string& reason);
    void failWith(int error);
    void release(State state);

    std::mutex m_mutex;
    State m_state = State::Closed;
    int m_socket = -1;
    bool m_congested = false; ///< The last write did not go out whole.
    std::string m_peer;
    std::string m_lastFailure;
    /// Read ahead, so that a header and its packet cost one system call.
    std::array<char, 16384> m_input;
    size_t m_inputStart = 0;
    size_t m_inputEnd = 0;
};

} // namespace host
