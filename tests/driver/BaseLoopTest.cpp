/*
 * Covers how a line opens, reconnects, stops and fails. The stepped tests call the protocol's
 * functions one at a time and look at its fields; the running tests start the line, move a
 * simulated clock and judge by the channel, the log and the reported states.
 */
#include "tests/driver/ProtocolFixture.h"

using namespace host;
using namespace testing;
using BaseTimers = SteppedProtocol;
using BaseLoop = RunningProtocol;

TEST_F(BaseTimers, TheOpenTimeoutFollowsT0)
{
    // Ten is raised to the minimum of 50 and 700 is kept. Zero, a negative number and a number
    // given as text fall back to 3000.
    const std::pair<Param, int> cases[] = {{10, 50}, {700, 700}, {0, 3000}, {-5, 3000}, {"700", 3000}};
    for (const auto& [t0, timeout] : cases) {
        config.params.set("t0", t0);
        create();
        EXPECT_EQ(protocol->m_open_timeout, timeout);
    }
    protocol->mode = CKivProtocol::Mode::Server;
    protocol->Init();
    EXPECT_EQ(protocol->m_open_timeout, 50);

    // Once the finish is requested, Init fails and logs why.
    line->requestFinish();
    EXPECT_FALSE(protocol->Init());
    EXPECT_THAT(heard.logTexts(KIV_LOG_ERROR), ElementsAre("Протокол не используется"));
}

TEST_F(BaseTimers, ALineInTheStoppedLinesFileDoesNotConnect)
{
    using namespace std::string_literals;
    const struct {
        std::string configPath, contents;
        bool stopped;
    } cases[] = {
        {"host.xml", "\x09\0\0\0\x02\x01\0\0"s, true},
        {"host.xml", "\x02\x01\0\0\x09"s, true},
        {"host.xml", "\x02\x01\0"s, false},
        {"host.xml", "\0\0\x01\x02"s, false},
        {"other.xml", "\x02\x01\0\0"s, false},
        {"x", "\x02\x01\0\0"s, false},
    };
    config.number = 0x102;
    for (const auto& each : cases) {
        config.configPath = each.configPath;
        directory.write("host_stoppedLines.bin", each.contents);
        // Otherwise a connection from the previous case would hide a refusal to connect.
        channel->close();
        create();
        protocol->m_drv = protocol->CreateDriver(false);
        protocol->ProcessingTimeout(0);
        EXPECT_EQ(line->hasFlag(KIV_LINE_STOP), each.stopped) << &each - cases;
        EXPECT_EQ(channel->isConnected(), !each.stopped) << &each - cases;
    }
}

TEST_F(BaseLoop, CarriesBytesBothWaysAndClosesAtTheFinish)
{
    config.tags = {signalTag("out", KIV_TYPE_BLOCK)};
    start();
    channel->feed({1, 2});
    // The echo has to be written before the tag's bytes, or the order expected below would be
    // open.
    settle();
    line->write("out", TagValue::ofBlock("ab"));
    settle();
    EXPECT_THAT(channel->takeWritten(), ElementsAre(1, 2, 'a', 'b'));

    line->finish();
    EXPECT_FALSE(heard.states().back());
    EXPECT_TRUE(line->hasFlag(KIV_LINE_STOP));
}

TEST_F(BaseLoop, ReconnectsAfterTheOpenTimeout)
{
    config.params.set("t0", 60'000);
    start();
    channel->hangUp();
    // Half of the 60 s: still the first opening. The second half completes the timeout.
    advance(30'000);
    EXPECT_FALSE(line->isActive());
    EXPECT_EQ(channel->opens(), 1);
    advance(30'000);
    EXPECT_TRUE(line->isActive());

    line->group().enable(false);
    advance(1);
    EXPECT_FALSE(channel->isConnected());
    // Disabling the group closes the channel without marking the line as stopped, unlike finish().
    EXPECT_FALSE(line->hasFlag(KIV_LINE_STOP));
}

TEST_F(BaseLoop, ReportsItsStateAcrossTheWrapOfTheTickCounter)
{
    // Starts about five seconds before a 32-bit millisecond counter wraps, and the ten seconds
    // below cross that point.
    clock.advance(UINT32_MAX - 5000);
    start();
    heard.clear();
    advance(10'000);
    EXPECT_THAT(heard.states(), Contains(true));
}

TEST_F(BaseLoop, ALineWithoutADriverKeepsTryingWithoutOne)
{
    config.params.erase("driver");
    start();
    advance(3000);
    line->send(KIV_MSG_RECONNECT);
    advance(250);
    // Logged once, although the line tried again.
    EXPECT_THAT(heard.logTexts(KIV_LOG_ERROR), ElementsAre("Стандартный драйвер не указан"));
    EXPECT_TRUE(waitUntil([&] { return line->timers().delayOf(0).has_value(); }));
    EXPECT_FALSE(line->hasEnded());
}

TEST_F(BaseLoop, ARefusedDriverEndsTheLine)
{
    channel = nullptr;
    start();
    EXPECT_TRUE(line->hasEnded());
    EXPECT_THAT(heard.logTexts(KIV_LOG_ERROR), ElementsAre("CKivProtocol::CreateDriver. Драйвер (Tcp) не создан"));
    EXPECT_THAT(heard.states(), ElementsAre(false));
}

TEST_F(BaseLoop, NoExceptionReachesTheHost)
{
    start();
    channel->feed({EchoProtocol::Poison});
    ASSERT_TRUE(waitUntil([&] { return line->hasEnded(); }));
    EXPECT_FALSE(line->isActive());

    // Throws an int, which is no std::exception, so the log can merely say "Unknown exception".
    const LineMaker failing = [](kivLine*, kivSrvInterface*) -> std::unique_ptr<CKivProtocol> { throw 1; };
    EXPECT_EQ(initLine(line->record(), services(), failing), nullptr);
    EXPECT_THAT(heard.logTexts(KIV_LOG_ERROR), ElementsAre("poisoned", "Unknown exception"));
}
