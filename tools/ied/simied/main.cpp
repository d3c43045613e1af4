#include "tools/ied/ExampleBay.h"
#include "tools/ied/Server.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <sstream>

namespace {

using namespace sim;

constexpr std::uint16_t DefaultPort = 10102;
constexpr timespec Tick{0, 500'000'000};
constexpr int TicksUntilTrip = 3;
constexpr int TicksPerIndication = 7;
constexpr const char* Breaker = "XCBR1$ST$Pos$stVal";
constexpr const char* Indication = "GGIO1$ST$Ind1$stVal";

constexpr const char* Usage = R"(Usage: simied [--port N]

Serves a simulated IEC 61850 bay (IED1, logical device LD0) on 127.0.0.1 until it is interrupted.
Its measurements keep changing, its breaker trips once soon after the first client has enabled
reports, and CSWI1$CO$Pos operates the breaker.

Its model, all in LD0:
  LLN0$DC$NamPlt           the nameplate
  XCBR1$ST$Pos             the breaker's position, a double point
  GGIO1$ST$Ind1            an indication, a single point
  MMXU1$MX$TotW, $Hz       measurements, and $A$phsA to phsC and $PPV$phsAB
  CSWI1$CO$Pos             the breaker's control, select before operate with enhanced security
                           (ctlModel 4)
  LLN0$Events              a data set of XCBR1$ST$Pos and GGIO1$ST$Ind1
  LLN0$BR$brcbEvents01     a buffered block that reports LLN0$Events
  LLN0$RP$urcbSpare01      an unbuffered block without a data set

  --port N   the TCP port (default 10102; 0 lets the system choose)
  --help     this text
)";

template <typename... Parts>
void say(const Parts&... parts)
{
    std::ostringstream line;
    line << "simied: ";
    (line << ... << parts) << '\n';
    std::fputs(line.str().c_str(), stdout);
    std::fflush(stdout);
}

std::optional<std::uint16_t> portFrom(const std::vector<std::string_view>& arguments)
{
    if (arguments.empty())
        return DefaultPort;
    if (arguments.size() != 2 || arguments[0] != "--port")
        return std::nullopt;
    std::uint16_t port = 0;
    const char* end = arguments[1].data() + arguments[1].size();
    const auto result = std::from_chars(arguments[1].data(), end, port);
    return result.ec == std::errc() && result.ptr == end ? std::optional(port) : std::nullopt;
}

bool switchesReports(const Request& request)
{
    return request.is(Service::Write, "$RptEna") && request.outcome == Outcome::Success;
}

void narrate(const Request& request)
{
    const char* verdict = request.outcome == Outcome::Success ? "accepted" : "refused";
    if (request.service == Service::Initiate)
        say("association ", request.association, " ", verdict);
    else if (request.service == Service::Release)
        say("association ", request.association, " released in order");
    else if (request.service == Service::Malformed)
        say("association ", request.association, " broke the protocol: ", request.problem);
    else if (switchesReports(request))
        say(request.values[0].asBool() ? "reports enabled on " : "reports disabled on ",
            request.name().substr(0, request.name().rfind('$')));
    else if (request.is(Service::Write, "$Oper") && !request.values.empty() && !request.values[0].items.empty())
        say("operate ", request.name(), " with ctlVal ", request.values[0][0], ": ", verdict);
}

void measure(Device& bay, int tick)
{
    const bool closed = bay.value(Breaker).asInt() == position::On;
    const auto around = [tick](double middle, double swing, double phase) {
        return std::round((middle + swing * std::sin(tick * 0.7 + phase)) * 100) / 100;
    };
    bay.changeTogether({{"MMXU1$MX$TotW$mag$f", closed ? around(1500, 60, 0) : 0.0},
                        {"MMXU1$MX$Hz$mag$f", around(50, 0.03, 1)},
                        {"MMXU1$MX$A$phsA$cVal$mag$f", closed ? around(85, 3, 0) : 0.0},
                        {"MMXU1$MX$A$phsB$cVal$mag$f", closed ? around(85, 3, 0.3) : 0.0},
                        {"MMXU1$MX$A$phsC$cVal$mag$f", closed ? around(85, 3, 0.6) : 0.0},
                        {"MMXU1$MX$PPV$phsAB$cVal$mag$f", around(10.5, 0.1, 2)}});
}

void serve(std::uint16_t port)
{
    // Blocked before the server's thread starts, so that only the wait below takes them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    std::atomic<bool> reporting{false};
    Device bay = exampleBay();
    bay.configure([](Settings& settings) { settings.journal = false; });
    bay.setObserver([&](const Request& request) {
        narrate(request);
        if (switchesReports(request))
            reporting = true;
    });
    const Server server(bay, port);
    say("listening on 127.0.0.1:", server.port());

    for (int tick = 1, reportingTicks = 0; sigtimedwait(&endings, nullptr, &Tick) < 0; ++tick) {
        if (reporting && ++reportingTicks == TicksUntilTrip) {
            say("the breaker trips");
            bay.change(Breaker, position::Off);
        }
        if (tick % TicksPerIndication == 0)
            bay.change(Indication, !bay.value(Indication).asBool());
        measure(bay, tick);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool wantsHelp = arguments.size() == 1 && arguments[0] == "--help";
    const auto port = portFrom(arguments);
    if (!port) {
        std::fputs(Usage, wantsHelp ? stdout : stderr);
        return wantsHelp ? 0 : 2;
    }
    try {
        serve(*port);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simied: cannot serve port %u: %s\n", unsigned{*port}, error.what());
        return 1;
    }
    return 0;
}
