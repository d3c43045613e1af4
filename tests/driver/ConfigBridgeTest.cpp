#include "tests/driver/ProtocolFixture.h"

using namespace host;
using namespace testing;
using Opening = MemoryChannel::Opening;

class ConfigBridge : public RunningProtocol {
protected:
    ConfigBridge() { config.params = {{"driver", "Async"}, {"portCfg", 4001}, {"timeoutCfg", 600}}; }

    void listen()
    {
        start();
        advance(1000);
        ASSERT_EQ(tool->poll(), KIV_DRIVER_LISTENING);
    }

    void connectTool()
    {
        tool->setOpening(Opening::Accept);
        tool->setOpening(Opening::Stall);
        advance(1000);
    }
};

TEST_F(ConfigBridge, PassesBytesBothWaysUntilTheToolLeaves)
{
    listen();
    EXPECT_EQ(uint32_t{tool->settings().port}, 4001u);
    connectTool();
    EXPECT_FALSE(line->isActive());

    Bytes request(3000);
    std::generate(request.begin(), request.end(), [n = 0]() mutable { return n++ % 251; });
    channel->limitWrites(7);
    tool->feed(request);
    channel->feed({1, 2, 3});
    line->send(KIV_MSG_STATISTICS);
    settle();
    EXPECT_EQ(channel->takeWritten(), request);
    EXPECT_THAT(tool->takeWritten(), ElementsAre(1, 2, 3));
    EXPECT_EQ(heard.answers().at(0).value, TagValue::ofBlock("Статистика пока не поддерживается !!!"));

    tool->feed({9});
    tool->hangUp();
    advance(3000);
    EXPECT_THAT(channel->takeWritten(), ElementsAre(9));
    EXPECT_TRUE(line->isActive());
}

TEST_F(ConfigBridge, ASilentToolIsDroppedAndAStopOutlastsTheBridge)
{
    listen();
    connectTool();
    line->send(KIV_MSG_STOP);
    advance(400'000);
    tool->feed({1});
    advance(400'000);
    EXPECT_TRUE(tool->isConnected());
    advance(400'000);
    EXPECT_FALSE(tool->isConnected());
    advance(10'000);
    EXPECT_FALSE(channel->isConnected());
}

TEST_F(ConfigBridge, GivesUpOnAPortThatDoesNotOpen)
{
    listen();
    channel->setOpening(Opening::Stall);
    connectTool();
    advance(5001);
    EXPECT_FALSE(tool->isConnected());
}

TEST_F(ConfigBridge, AFailedWriteEndsIt)
{
    listen();
    connectTool();
    channel->failWrites(true);
    tool->feed({1});
    settle();
    EXPECT_FALSE(tool->isConnected());
}

TEST_F(ConfigBridge, ARefusedServerEndsTheLine)
{
    tool = nullptr;
    start();
    EXPECT_TRUE(line->hasEnded());
    EXPECT_TRUE(heard.logged("Драйвер TCP/IP для настройки по COM-порту не создан"));
}
