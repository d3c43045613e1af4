#include "tests/osi/StackFixture.h"

#include <cstdio>
#include <fstream>
#include <future>
#include <set>

using namespace testing;

namespace {

const char* const OtherParams = R"(<P><A tpduSize="7"/><B sessionVersionNumber="10" SSel="0x1f 2"/><C/><D/></P>)";

} // namespace

TEST(Params, OnlySessionValuesComeFromTheTextAndLastWhileAStackLives)
{
    setProtocolParams(OtherParams);
    {
        const ProtocolStack stack;
        const BuiltInParams replaced;
        const auto params = ProtocolParamHolder::getInstance();
        EXPECT_EQ(params->getTransportParams().tpduSize, 10);
        EXPECT_EQ(params->getSessionParams().sessionVersionNumber, 16);
        EXPECT_EQ(params->getSessionParams().sessionUserRequirments, 0);
        EXPECT_THAT(params->getSessionParams().SSel, ElementsAre(0x1F, 2));
    }
    EXPECT_EQ(ProtocolParamHolder::getInstance()->getSessionParams().sessionVersionNumber, 2);
}

TEST(Params, SavedParametersLoadAgain)
{
    const std::string path = TempDir() + "ProtocolParams" + std::to_string(getpid()) + ".xml";
    setProtocolParams(OtherParams);
    const auto saved = ProtocolParamHolder::getInstance();
    ASSERT_TRUE(saved->saveParams(path));
    std::ifstream file(path);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    std::remove(path.c_str());
    EXPECT_THAT(text, HasSubstr(R"(<protocolVersion size="2" emptyBit="7">80<)"));

    setProtocolParams(text);
    ProtocolParamHolder::deleteInstance();
    const auto loaded = ProtocolParamHolder::getInstance();
    EXPECT_NE(loaded, saved);
    EXPECT_EQ(loaded->getSessionParams().sessionVersionNumber, 16);
    EXPECT_THAT(loaded->getSessionParams().SSel, ElementsAre(0x1F, 2));
}

TEST(Params, StacksComeAndGoOnManyThreadsEachWithItsOwnReference)
{
    constexpr size_t Threads = 4;
    constexpr size_t Rounds = 50;
    const auto connectRepeatedly = [] {
        std::vector<uint16_t> references;
        for (size_t round = 0; round < Rounds; ++round) {
            const BuiltInParams params;
            Peer client, device;
            const auto request = client.connect();
            references.push_back(Uchar2Short(&request.at(0).at(8)));
            device.receive(request);
            client.receive(device.outgoing());
            device.receive(client.send(InitiateRequestBytes, PduKind::INITREQ));
            EXPECT_THAT(device.delivered(), ElementsAre(InitiateRequestBytes));
        }
        return references;
    };

    std::vector<std::future<std::vector<uint16_t>>> lines;
    for (size_t i = 0; i < Threads; ++i)
        lines.push_back(std::async(std::launch::async, connectRepeatedly));
    std::set<uint16_t> references;
    for (auto& line : lines)
        for (const uint16_t reference : line.get())
            references.insert(reference);
    EXPECT_EQ(references.size(), Threads * Rounds);
}
