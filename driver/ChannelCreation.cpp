/*
 * Turns the line's parameters into a host driver. CreateDriver picks the kind from the driver name
 * and the line's mode, has the host create it, and lets the network or serial setup fill in its
 * fields; each setup returns its settings as text for the log. A serial line may also get a second
 * driver, a TCP server kept in m_bridgeDrv, through which the port is reached for configuration.
 * An unknown name gives a null driver, while a creation that the host refuses throws
 * LineCannotRun.
 */
#include "driver/kivMod.h"

#include "core/FormatText.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <strings.h>

namespace {

const char* const Function = "CKivProtocol::CreateDriver";

// Stands for a value outside the tables below. It is stored in the driver as it is and is not
// replaced by a default, so it also shows up in the logged settings.
constexpr int BadSetting = -1;
constexpr int BaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr int DataBits[] = {5, 6, 7, 8};
constexpr int ParityCodes[] = {0, 3, 2, 5, 4}; ///< None, odd, even, mark, space.
constexpr int StopBitsCodes[] = {1, 3, 2};     ///< One, one and a half, two.
constexpr int DefaultBaudRate = 19200;
constexpr int DefaultDataBits = 8;

template <size_t N>
int oneOf(const int (&allowed)[N], int setting)
{
    return std::count(allowed, allowed + N, setting) ? setting : BadSetting;
}

// The setting is a position in the table, not a code: parity 1 gives 3, while 5 lies past the five
// entries and gives BadSetting. Negative settings are caught before the cast to size_t.
template <size_t N>
int codeOf(const int (&codes)[N], int setting)
{
    return setting >= 0 && static_cast<size_t>(setting) < N ? codes[setting] : BadSetting;
}

/// Returns the text as far as it fits.
template <size_t N>
std::string fillField(char (&field)[N], const std::string& text)
{
    // A text of N or more characters fills the field with no closing zero, so readers must bound
    // their length. Shorter ones end in the zeros set here.
    std::memset(field, 0, N);
    return text.substr(0, text.copy(field, N));
}

// Case does not matter, and "Tcp" follows the line's mode, whereas "TcpServer" is a server in
// either mode. CreateDriver's own default, "LoopBack", is not in the table and so yields no kind.
std::optional<uint32_t> kindNamed(const std::string& name, CKivProtocol::Mode mode)
{
    const bool server = mode == CKivProtocol::Mode::Server;
    const std::pair<const char*, uint32_t> kinds[] = {
        {"Tcp", server ? KIV_KIND_TCP_SERVER : KIV_KIND_TCP_CLIENT},
        {"TcpServer", KIV_KIND_TCP_SERVER},
        {"Udp", KIV_KIND_UDP},
        {"Async", KIV_KIND_SERIAL},
    };
    for (const auto& [known, kind] : kinds) {
        if (strcasecmp(name.c_str(), known) == 0)
            return kind;
    }
    return std::nullopt;
}

} // namespace

kivDriver* CKivProtocol::CreateDriver(bool variant)
{
    const std::string name = textParam(m_line->params, "driver").value_or("LoopBack");
    const auto kind = kindNamed(name, OperationMode());
    if (!kind) {
        if (debugLevel() >= KIV_LOG_ERROR)
            log(KIV_LOG_ERROR, Function, "Стандартный драйвер не указан");
        return nullptr;
    }

    kivDriver* const drv = m_srv->DriverCreate(m_line, *kind + (variant ? KIV_KIND_VARIANT : 0));
    if (!drv)
        throw LineCannotRun(formatText("CKivProtocol::CreateDriver. Драйвер (%s) не создан", name.c_str()));

    const bool serial = *kind == KIV_KIND_SERIAL;
    const std::string settings = serial ? setUpSerialDriver(*drv) : setUpNetworkDriver(*drv, *kind);
    if (serial)
        createBridgeDriver();
    if (kivDebugLevel(m_line->group->object) >= KIV_LOG_INFO)
        announce(formatText("Создан драйвер %s %s (%s)", name.c_str(), variant ? "X" : "", settings.c_str()));
    return drv;
}

/// Returns the settings in words.
std::string CKivProtocol::setUpNetworkDriver(kivDriver& drv, uint32_t kind) const
{
    std::string address = textParam(m_line->params, "IPaddress").value_or("");
    // A TCP server may go without an address, and its field is then left untouched. The other
    // kinds need a peer and fall back to this host.
    if (address.empty() && kind != KIV_KIND_TCP_SERVER)
        address = "127.0.0.1";
    if (!address.empty())
        address = fillField(drv.address, address);
    drv.port = intParam(m_line->params, "port").value_or(0);
    if (kind != KIV_KIND_UDP)
        return formatText("ip=%s, port=%d", address.c_str(), drv.port);

    drv.localPort = intParam(m_line->params, "portLocal").value_or(0);
    return formatText("port=%d portLocal=%d", drv.port, drv.localPort);
}

/// Returns the settings in words.
std::string CKivProtocol::setUpSerialDriver(kivDriver& drv) const
{
    kivSerialSettings& serial = drv.serial;
    const std::string name = fillField(serial.name, serialPortName());
    serial.baudRate = oneOf(BaudRates, serialSetting("baudRate", DefaultBaudRate));
    serial.dataBits = oneOf(DataBits, serialSetting("dataBits", DefaultDataBits));
    serial.parity = codeOf(ParityCodes, serialSetting("parity", 0));
    serial.stopBits = codeOf(StopBitsCodes, serialSetting("stopBits", 0));
    return formatText("port=%s baudRate=%d dataBits=%d parity=%d stopBits=%d", name.c_str(), serial.baudRate,
                      serial.dataBits, serial.parity, serial.stopBits);
}

std::string CKivProtocol::serialPortName() const
{
    // An integer 2 gives /dev/ttyO2. A text is taken as the full port name, and COM1 serves when
    // neither is given.
    if (const auto number = intParam(m_line->params, "portNumber"))
        return formatText("/dev/ttyO%d", *number);
    const std::string name = textParam(m_line->params, "portNumber").value_or("");
    return name.empty() ? "COM1" : name;
}

/// A line parameter given as an integer or as decimal text.
int CKivProtocol::serialSetting(const char* name, int fallback) const
{
    const std::string text = textParam(m_line->params, name).value_or("");
    if (text.empty())
        return intParam(m_line->params, name).value_or(fallback);
    // Text without leading digits, or a number too large for int, leaves BadSetting in place, so
    // the fallback applies only to an absent or empty parameter. Parsing stops at the first other
    // character: "8x" gives 8.
    int setting = BadSetting;
    std::from_chars(text.data(), text.data() + text.size(), setting);
    return setting;
}

void CKivProtocol::createBridgeDriver()
{
    const int port = intParam(m_line->params, "portCfg").value_or(0);
    // Port 0 means that no bridge is wanted. A bridge driver that exists already is kept, so
    // creating the line's driver again does not make a second one.
    if (port == 0 || m_bridgeDrv)
        return;
    m_bridgeDrv = m_srv->DriverCreate(m_line, KIV_KIND_TCP_SERVER);
    if (!m_bridgeDrv)
        throw LineCannotRun("CKivProtocol::CreateDriver. Драйвер TCP/IP для настройки по COM-порту не создан");
    fillField(m_bridgeDrv->address, "");
    m_bridgeDrv->port = port;
    announce(formatText("Создан драйвер TCP/IP для настройки по COM-порту (port=%d)", port));

    const int64_t seconds = intParam(m_line->params, "timeoutCfg").value_or(0);
    // Computed in 64 bits and then limited: 30 s gives 30000 ms, and 3000000 s is cut to
    // 2147483647 ms. Zero and negative values end up as 0, which the bridge takes as no idle
    // limit.
    m_bridgeIdleLimitMs = static_cast<uint32_t>(std::clamp<int64_t>(seconds * 1000, 0, INT32_MAX));
    setTimer(BridgeTimer, BridgePeriodMs);
}

void CKivProtocol::announce(const std::string& text) const
{
    const std::string message = formatText("%s, line=%d", text.c_str(), m_line->number);
    m_srv->GroupLog(m_line->group->object, KIV_LOG_INFO, Function, message.c_str());
    qInfo("%s", message.c_str());
}
