#include "driver/LineLifecycle.h"

namespace {

constexpr uint32_t FarewellMs = 200;

/// False when the action threw; `report` has then been given the reason.
template <class Action, class Report>
bool attempt(Action action, Report report)
{
    try {
        action();
        return true;
    } catch (const std::string& text) {
        report(text.c_str());
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report("Unknown exception");
    }
    return false;
}

} // namespace

void* initLine(kivLine* line, kivSrvInterface* services, LineMaker make) noexcept
{
    if (!line || !services)
        return nullptr;
    CKivProtocol* ready = nullptr;
    attempt(
        [&] {
            auto protocol = make(line, services);
            if (protocol->Init())
                ready = protocol.release();
        },
        [&](const char* reason) { services->Log(line, KIV_LOG_ERROR, "KivInit", reason, 0, 0); });
    return ready;
}

void runLine(void* handle) noexcept
{
    const std::unique_ptr<CKivProtocol> line(static_cast<CKivProtocol*>(handle));
    if (!line)
        return;
    const auto report = [&](const char* reason) { line->log(KIV_LOG_ERROR, "KivRun", reason); };
    // Should the protocol's own farewell fail as well, the channel is still closed and the host told.
    if (!attempt([&] { line->Run(); }, report) && !attempt([&] { line->Disconnect(true); }, report))
        attempt([&] { line->CKivProtocol::Disconnect(true); }, report);
    line->sleep(FarewellMs);
}
