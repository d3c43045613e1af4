#pragma once

#include "tools/host/Channel.h"

#include <climits>
#include <condition_variable>
#include <deque>
#include <vector>

namespace host {

using Bytes = std::vector<uint8_t>;

/// A channel of any kind whose far end is in the hands of a test, on any thread.
class MemoryChannel : public Channel {
public:
    /// How the far end meets an open. While it stalls, a client is connecting and a server listening.
    enum class Opening { Accept, Refuse, Stall };

    /// The far end as code. It is called with no lock held, so it may use the channel.
    struct Peer {
        std::function<void()> connected;
        std::function<void(const Bytes&)> received; ///< When set, takeWritten() sees nothing.
        std::function<void()> closed;               ///< The line closed a connection.
    };

    static constexpr int Unlimited = INT_MAX;

    explicit MemoryChannel(Opening opening = Opening::Accept) : m_opening(opening) {}

    /// Also settles an open that is stalling.
    void setOpening(Opening opening);
    void setPeer(Peer peer);
    /// Gives the line bytes to read. They are lost when there is no connection.
    void feed(const Bytes& bytes);
    /// Ends the stream after the bytes fed so far.
    void hangUp();
    /// The most bytes that one write moves. With 0 the channel is not ready to write.
    void limitWrites(int bytes);
    void failWrites(bool fail);

    Bytes takeWritten();
    size_t unread() const;
    bool isConnected() const;
    /// How often the line began to connect.
    int opens() const;
    /// The driver record at the last open.
    kivDriver settings() const;

    void open(const kivDriver& settings) override;
    void close() override;
    uint32_t poll() override;
    int read(void* buffer, int length, uint32_t ms) override;
    int write(const void* buffer, int length, uint32_t ms) override;

private:
    enum class State { Closed, Opening, Connected, HungUp, Failed };

    template <class Change>
    void change(Change apply);
    void settleOpen();
    bool isUp() const { return m_state == State::Connected || (m_state == State::HungUp && !m_input.empty()); }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Opening m_opening;
    State m_state = State::Closed;
    std::shared_ptr<const Peer> m_peer = std::make_shared<Peer>();
    std::deque<uint8_t> m_input;
    Bytes m_written;
    int m_writeLimit = Unlimited;
    bool m_failWrites = false;
    int m_opens = 0;
    kivDriver m_settings{};
};

} // namespace host
