/*
 * Tests the TCP driver against a real socket on the loopback address, with the fixture as the
 * device at the other end. SetUp binds the server but does not listen, so an opening is refused
 * until connect() is called; after that `peer` is the device's end of the connection. The line is
 * not started, and the test itself polls the driver and waits for its events.
 */
#include "tools/host/Line.h"
#include "tools/host/Recorder.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <cstring>
#include <unistd.h>
#include <utility>

using namespace host;

class Tcp : public testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system choose a free port, which getsockname then reads back for the
        // driver.
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t size = sizeof address;
        ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
        std::strcpy(drv->address, "127.0.0.1");
        drv->port = ntohs(address.sin_port);
    }

    ~Tcp() override
    {
        close(server);
        close(peer);
    }

    void connect()
    {
        ASSERT_EQ(listen(server, 1), 0);
        srv.DriverOpen(drv);
        // A second opening must not disturb the first.
        srv.DriverOpen(drv);
        ASSERT_TRUE(becomes(KIV_DRIVER_ACTIVE | KIV_DRIVER_WRITE));
        peer = accept(server, nullptr, nullptr);
        // Uses up an event that the opening may have left, so that the next wait does not end
        // because of it.
        srv.WaitEvents(line.record(), 0);
    }

    /// Sleeps only in WaitEvents, so it fails when the change does not end the wait.
    bool becomes(uint32_t flags)
    {
        const uint64_t start = clock.elapsed();
        const auto inTime = [&] { return clock.elapsed() - start < LimitMs; };
        for (srv.DriverPoll(drv); kivFlags(drv).load() != flags && inTime(); srv.DriverPoll(drv))
            srv.WaitEvents(line.record(), LimitMs);
        // The time decides, not the flags: after a wait that ran its full 10 s the result is false
        // even if the flags now fit.
        return inTime();
    }

    static constexpr uint32_t LimitMs = 10'000;
    const kivSrvInterface& srv = *services();
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    int peer = -1;
    Clock clock;
    Recorder heard;
    Line line{{}, clock, heard};
    kivDriver* const drv = srv.DriverCreate(line.record(), KIV_KIND_TCP_CLIENT);
};

TEST_F(Tcp, DataEndsAWaitAndIsReadBeforeTheEndOfTheStream)
{
    connect();
    char buffer[8] = {};
    EXPECT_EQ(srv.WaitEvents(line.record(), 20), 0u);
    // 0 means that nothing has come yet; the end of the stream gives a negative number, as below.
    EXPECT_EQ(srv.DriverRead(drv, buffer, 8, 5), 0);

    const auto start = clock.elapsed();
    // The device sends only when the line is idle, so the data arrive during the wait and not
    // before it.
    std::thread device([&] {
        EXPECT_TRUE(waitUntil([&] { return line.isIdle(); }));
        send(peer, "hello", 5, 0);
        shutdown(peer, SHUT_WR);
    });
    EXPECT_NE(srv.WaitEvents(line.record(), LimitMs), 0u);
    EXPECT_LT(clock.elapsed() - start, LimitMs);
    device.join();

    EXPECT_EQ(srv.DriverRead(drv, buffer, 4, 0), 4);
    // One of the five bytes is still unread, so this wait has to end although nothing new arrives.
    EXPECT_NE(srv.WaitEvents(line.record(), 0), 0u);
    EXPECT_TRUE(becomes(KIV_DRIVER_ACTIVE | KIV_DRIVER_READ | KIV_DRIVER_WRITE));
    EXPECT_EQ(srv.DriverRead(drv, buffer + 4, 4, 0), 1);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_LT(srv.DriverRead(drv, buffer, 4, LimitMs), 0);
    EXPECT_TRUE(becomes(0));
}

TEST_F(Tcp, AFullSocketTakesNothingAndADeadOneFails)
{
    connect();
    const std::vector<char> bytes(1 << 20);
    const auto write = [&] { return srv.DriverWrite(drv, bytes.data(), static_cast<int>(bytes.size()), 1); };
    // The peer never reads, so the buffers of both sockets fill up until a write takes nothing.
    ASSERT_TRUE(waitUntil([&] { return write() == 0; }));

    // The -1 keeps the destructor from closing the same number again, which could by then belong
    // to another descriptor.
    close(std::exchange(peer, -1));
    EXPECT_TRUE(waitUntil([&] { return write() < 0; }));
    EXPECT_LT(write(), 0);
    srv.DriverClose(drv);
    EXPECT_EQ(kivFlags(drv).load(), 0u);
}

TEST_F(Tcp, ARefusalIsToldOnceAndTheNextOpenTriesAgain)
{
    // Nothing listens yet, so both attempts are refused, but only one text reaches the log. The
    // opening in connect() then has to succeed on the same driver.
    for (int attempt = 0; attempt < 2; ++attempt) {
        srv.DriverOpen(drv);
        EXPECT_TRUE(becomes(KIV_DRIVER_ERROR));
    }
    EXPECT_THAT(heard.logTexts(), testing::ElementsAre(testing::HasSubstr("Connection refused")));
    connect();
}
