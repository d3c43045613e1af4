#include "tests/driver/ProtocolFixture.h"

using namespace host;
using ChannelCreation = SteppedProtocol;

namespace {

std::string settingsOf(const kivDriver& drv)
{
    std::ostringstream out;
    out << drv.kind << ' ';
    if (drv.kind == KIV_KIND_SERIAL) {
        const kivSerialSettings& serial = drv.serial;
        out << std::string(serial.name, strnlen(serial.name, sizeof serial.name)) << ' ' << serial.baudRate << ' '
            << serial.dataBits << ' ' << serial.parity << ' ' << serial.stopBits;
    } else {
        out << std::string(drv.address, strnlen(drv.address, sizeof drv.address)) << ':' << drv.port << ' '
            << drv.localPort;
    }
    return out.str();
}

} // namespace

TEST_F(ChannelCreation, SettingsFollowTheLineParameters)
{
    const std::string tooLong(100, 'a');
    const std::pair<Params, std::string> cases[] = {
        {{{"driver", "tcp"}, {"IPaddress", ""}}, "2 127.0.0.1:0 0"},
        {{{"driver", "Tcp"}, {"IPaddress", tooLong}, {"port", 102}}, "2 " + tooLong.substr(0, 80) + ":102 0"},
        {{{"driver", "TcpServer"}, {"port", 102}}, "3 :102 0"},
        {{{"driver", "UDP"}, {"port", 1}, {"portLocal", 2}}, "4 127.0.0.1:1 2"},
        {{{"driver", "Async"}, {"baudRate", ""}}, "5 COM1 19200 8 0 1"},
        {{{"driver", "Async"},
          {"portNumber", 2},
          {"baudRate", "9600"},
          {"dataBits", 7},
          {"parity", 1},
          {"stopBits", 1}},
         "5 /dev/ttyO2 9600 7 3 3"},
        {{{"driver", "Async"}, {"portNumber", ""}, {"parity", 3}, {"stopBits", 2}}, "5 COM1 19200 8 5 2"},
        {{{"driver", "Async"},
          {"portNumber", tooLong},
          {"baudRate", 14400},
          {"dataBits", 9},
          {"parity", 5},
          {"stopBits", -1}},
         "5 aaaaaaaaaaaaaaaa -1 -1 -1 -1"},
        {{{"driver", "LoopBack"}}, "none"},
        {{{"driver", 2}}, "none"},
    };
    for (const auto& [params, expected] : cases) {
        config.params = params;
        create();
        const kivDriver* const drv = protocol->CreateDriver(false);
        EXPECT_EQ(drv ? settingsOf(*drv) : "none", expected);
    }
}

TEST_F(ChannelCreation, AServerListensAndAVariantIsAnnounced)
{
    config.debugLevel = KIV_LOG_INFO;
    config.params.set("IPaddress", "%s%n");
    create();
    protocol->mode = CKivProtocol::Mode::Server;
    EXPECT_EQ(settingsOf(*protocol->CreateDriver(true)), "19 %s%n:0 0");
    EXPECT_TRUE(heard.logged("Создан драйвер Tcp X (ip=%s%n, port=0), line=1"));
}
