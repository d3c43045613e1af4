#include "fuzz/Bay.h"

#include "driver/CClient61850.h"
#include "driver/LineLifecycle.h"
#include "driver/UReadWriteKivThr.h"
#include "tools/host/MemoryChannel.h"
#include "tools/ied/Association.h"
#include "tools/rig/Description.h"

namespace fuzz {

namespace {

constexpr int TimerMs = 3000;
constexpr int ReconnectionMs = 2000;
constexpr int ProcedureSteps = 12;

void* init(kivLine* line, kivSrvInterface* services)
{
    return initLine(line, services, [](kivLine* record, kivSrvInterface* table) -> std::unique_ptr<CKivProtocol> {
        return std::make_unique<CClient61850>(record, table);
    });
}

/// The device at the far end of a channel.
class Wire {
public:
    explicit Wire(sim::Device& device)
    {
        channel->setPeer({[this, &device] { m_association.emplace(device); },
                          [this](const Bytes& bytes) {
                              if (m_association)
                                  m_association->receive(bytes);
                              flush();
                          },
                          [this] { m_association.reset(); }});
    }

    void flush()
    {
        if (!m_association)
            return;
        if (const Bytes output = m_association->takeOutput(); !output.empty())
            channel->feed(output);
        if (m_association->closed())
            channel->hangUp();
    }

    const std::shared_ptr<host::MemoryChannel> channel = std::make_shared<host::MemoryChannel>();

private:
    std::optional<sim::Association> m_association;
};

/// The members of the set, with spare ones after the first that fill the first read of a poll, so that the others
/// come in the second. The device lacks the spare ones, so the procedure does not ask for their types.
std::vector<rig::Member> polledApart(const std::vector<rig::Member>& members)
{
    std::vector<rig::Member> apart = {members.front()};
    while (apart.size() < size_t{CClient61850::MembersPerPollRead})
        apart.push_back({"LD0/GGIO2$ST$Spare" + std::to_string(apart.size())});
    apart.insert(apart.end(), members.begin() + 1, members.end());
    return apart;
}

} // namespace

Bay::Bay(sim::ControlModel model) : device(sim::exampleBay(model)), config(rig::bareLine())
{
    config.tags = rig::bayTags();
    config.debugLevel = KIV_LOG_TRACE;
    config.params.set("port", 102);
    config.params.set("FileManip", true);
    config.params.set("t0", ReconnectionMs);
    for (const char* timer : {"t1", "t2", "t3"})
        config.params.set(timer, TimerMs);

    const std::tuple<std::string, sim::Value, int> kinds[] = {
        {"Int", sim::Value::integer(7, 32), KIV_TYPE_INTEGER},
        {"Text", std::string("on"), KIV_TYPE_BLOCK},
        {"Real", 1.5, KIV_TYPE_DOUBLE},
        {"Detached", sim::Value::integer(0, 32), KIV_TYPE_INTEGER}};
    std::vector<rig::Member> polled;
    for (const auto& [name, value, type] : kinds) {
        const std::string object = "LD0/GGIO2$ST$" + name;
        device.addStatus(object, value);
        polled.push_back(rig::object(object));
        config.tags.push_back(host::signalTag(object + "$stVal", type));
    }
    // Its stVal, q and t are members of their own, in a reported set and in a polled one, and the poll of the set
    // above reads the same stVal whole.
    const rig::Member detached = rig::object(DetachedObject);
    std::vector<rig::Member> members = {{detached.name + "$stVal", detached.elements}};
    for (const char* part : {"$q", "$t"})
        members.push_back({detached.name + part});
    std::vector<std::string> names;
    for (const rig::Member& member : members)
        names.push_back(member.name);
    device.addDataSet("LLN0$Detached", names);
    device.addReportBlock(DetachedBlock, {"LLN0$Detached"});
    config.unit.description = rig::bayDescription()
                                  .dataSet("LD0/LLN0$Polled", polled)
                                  .dataSet("LD0/LLN0$Detached", members)
                                  .dataSet("LD0/LLN0$PolledApart", polledApart(members))
                                  .report("LD0/LLN0$RP$urcbDetached", "Detached")
                                  .xml();
    device.addFile("COMTRADE/a.cfg", "record");
    device.configure([](sim::Settings& settings) { settings.journal = false; });
}

void Bay::run(std::function<bool()> step)
{
    // Held as another line would hold them, or each input would pay for new queues and a new worker thread.
    static const auto queues = HostQueues::shared();
    Wire wire(device);
    host::Clock clock(host::Clock::Mode::Simulated);
    m_step = [&] {
        const bool more = step();
        wire.flush();
        return more;
    };
    m_line.emplace(config, clock, static_cast<Observer&>(*this), host::always(wire.channel));
    if (m_line->init({init, runLine}))
        m_line->run();
    m_line.reset();
}

void Bay::runProcedure()
{
    constexpr int StepsAfterwards = 4;
    int steps = 0;
    int afterwards = 0;
    run([&] { return ++steps < ProcedureSteps && (afterwards += m_throughProcedure) <= StepsAfterwards; });
}

void Bay::command()
{
    m_line->write(rig::Switch, host::TagValue::ofByte(1));
}

void Bay::onLog(const host::Line&, int, const char* function, const char*)
{
    if (std::string_view(function) == "EndBigConnect")
        m_throughProcedure = true;
}

void Bay::onState(const host::Line&, bool)
{
    if (!m_line->hasFlag(KIV_LINE_FINISH) && !m_step())
        m_line->requestFinish();
}

} // namespace fuzz
