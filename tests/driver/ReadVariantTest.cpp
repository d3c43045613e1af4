#include "driver/CClient61850.h"
#include "tests/driver/ProtocolFixture.h"
#include "tools/rig/Description.h"

namespace {

class ReadingClient : public CClient61850 {
public:
    using CClient61850::CClient61850;
    using CClient61850::Input;
    using CClient61850::ReadFromDriver;

    void openChannel()
    {
        m_drv = CreateDriver(false);
        openDriver();
    }
};

using ReadVariant = SteppedProtocol;

} // namespace

TEST_F(ReadVariant, DropsAPacketThatIsTooShortBeforeTheStackSeesIt)
{
    using Input = ReadingClient::Input;
    std::filesystem::create_directory("logs");
    const rig::Description description = rig::bayDescription();
    config = rig::bareLine();
    config.unit.description = description.xml();
    line.emplace(config, clock, heard, host::always(channel));
    {
        ReadingClient client(line->record(), host::services());
        ASSERT_TRUE(client.Init());
        client.openChannel();
        channel->feed({3, 0, 0, 6, 1, 0xF0});
        for (const Input expected : {Input::Partial, Input::Error, Input::Nothing})
            EXPECT_EQ(client.ReadFromDriver(), expected);
    }
    const std::string log = directory.read("logs/" + description.iedName + std::to_string(config.number) + ".log");
    EXPECT_THAT(log, testing::HasSubstr("Sock Recv error:retRes==6"));
    EXPECT_THAT(log, testing::Not(testing::ContainsRegex("a few bytes|DATA_TRANS")));
}
