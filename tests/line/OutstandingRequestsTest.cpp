// The line has no more requests out at once than the device granted and it proposed, and a poll, however large,
// leaves a place for a command.

#include "tests/line/CommandFixture.h"

#include <mutex>

using host::TagValue;
using sim::Reaction;
using sim::Service;
using namespace std::chrono_literals;

namespace {

class OutstandingRequests : public CommandTest {
protected:
    static constexpr int PollMs = 600'000;
    static constexpr int MembersPerRead = 30;
    static constexpr int GrantsAll = 100; ///< More than the line could ever have outstanding.

    OutstandingRequests() { config.params.set("t2", PollMs); }

    static std::string counter(int i) { return "LD0/GGIO2$ST$Cnt" + std::to_string(i); }

    /// A set that the device lacks, read in so many requests. One variable stands for all members but the last, whose
    /// tag the host has, so that the connection procedure stays short.
    void describeLargeSet(int reads)
    {
        for (const int i : {0, 1})
            device.addVariable(counter(i), i);
        std::vector<rig::Member> members(reads * MembersPerRead - 1, {counter(0), {{counter(0)}}});
        members.push_back({counter(1), {{counter(1)}}});
        description.dataSet("LD0/LLN0$Absent", members);
        config.tags.push_back(host::signalTag(counter(1), KIV_TYPE_INTEGER));
    }

    /// From now on the device serves its requests one after another, and rejects those beyond its grant.
    void serveInTurn(std::chrono::milliseconds each, int granted = 10)
    {
        device.configure([&](sim::Settings& settings) {
            settings.serviceTime = each;
            settings.outstanding = granted;
        });
    }

    void poll() { clock.advance(PollMs); }

    size_t rejected() const
    {
        const std::vector<sim::Request> journal = device.journal();
        return std::count_if(journal.begin(), journal.end(),
                             [](const sim::Request& request) { return request.outcome == sim::Outcome::Rejected; });
    }
};

/// When the device served a request, as seen by the test.
class ServiceTimes {
public:
    explicit ServiceTimes(sim::Device& device)
    {
        device.setObserver([this](const sim::Request& request) {
            const std::lock_guard lock(m_mutex);
            m_served.emplace_back(request, std::chrono::steady_clock::now());
        });
    }

    std::optional<std::chrono::steady_clock::time_point> of(Service service, const std::string& nameEnd) const
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [request, time] : m_served)
            if (request.is(service, nameEnd))
                return time;
        return std::nullopt;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<sim::Request, std::chrono::steady_clock::time_point>> m_served;
};

} // namespace

TEST_F(OutstandingRequests, AreNeverMoreThanTheDeviceGrantedOrTheLineProposed)
{
    struct Grant {
        int granted;
        size_t most;
    };
    // Ascending, since the device's count of waiting requests only grows.
    const Grant grants[] = {{1, 1}, {3, 3}, {10, 5}};
    describeLargeSet(10);
    runUntilActive();
    size_t polls = 0;
    for (const Grant& grant : grants) {
        SCOPED_TRACE(grant.granted);
        serveInTurn(5ms, grant.granted);
        reconnect();
        device.clearJournal();
        poll();
        EXPECT_EQ(awaitValues(counter(1), ++polls).back(), TagValue::ofInteger(1));
        settle();
        EXPECT_EQ(device.requests(Service::Read).size(), 10u);
        EXPECT_EQ(rejected(), 0u);
        EXPECT_LE(device.counters().mostWaitingRequests, grant.most);
    }
}

TEST_F(OutstandingRequests, EachRequestOfACommandReachesTheDeviceSoonAfterItsTurnThoughALargePollIsRead)
{
    constexpr auto Soon = 1500ms;
    device = sim::exampleBay(Model::Select);
    describeLargeSet(15);
    runUntilActive();
    serveInTurn(200ms, GrantsAll);
    const ServiceTimes served(device);
    poll();
    ASSERT_SOON(!device.requests(Service::Read, counter(0).substr(4)).empty());

    const auto written = std::chrono::steady_clock::now();
    line->write(rig::Switch, TagValue::ofByte(1));
    ASSERT_SOON(acks() == "+1");
    const auto select = served.of(Service::Read, "$SBO");
    const auto oper = served.of(Service::Write, "$Oper");
    ASSERT_TRUE(select && oper);
    const auto ms = [](auto duration) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    };
    EXPECT_LE(ms(*select - written), ms(Soon));
    EXPECT_LE(ms(*oper - *select), ms(Soon));
    EXPECT_EQ(awaitValues(counter(1), 1).back(), TagValue::ofInteger(1));
}

TEST_F(OutstandingRequests, ACommandFindsAPlaceWhileThePollsReadsAreUnanswered)
{
    device = sim::exampleBay(Model::Direct);
    describeLargeSet(15);
    runUntilActive();
    device.on(Service::Read, counter(0).substr(4), Reaction::hold());
    poll();
    ASSERT_SOON(device.counters().heldRequests > 0 && line->isIdle());

    command(1);
    EXPECT_SOON(acks() == "+1");
    EXPECT_EQ(received(), "Oper=1");
    device.clearRules();
    device.releaseHeld();
    EXPECT_EQ(awaitValues(counter(1), 1).back(), TagValue::ofInteger(1));
}

TEST_F(OutstandingRequests, AWriteThatFindsNoRoomIsRefusedAloneWhileTheOthersAndTheConnectionGoOn)
{
    constexpr int Objects = 62;
    device = sim::exampleBay(Model::Direct);
    std::vector<std::string> tags;
    for (int i = 1; i <= Objects; ++i)
        tags.push_back(addControl("GGIO1$CO$SPCSO" + std::to_string(i), {}));
    runUntilActive();
    device.clearJournal();

    device.on(Service::Write, "$Oper", Reaction::hold());
    // A few at a time, so that the line sends what it can before the next come.
    constexpr size_t Batch = 10;
    for (size_t i = 0; i < tags.size(); ++i) {
        line->write(tags[i], TagValue::ofByte(1));
        if (i % Batch == Batch - 1)
            settle();
    }
    settle();
    device.clearRules();
    device.releaseHeld();
    const auto acknowledged = [&] {
        return std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) { return !acks(tag).empty(); });
    };
    ASSERT_SOON(acknowledged() && line->isIdle());

    int refused = 0;
    for (const std::string& tag : tags) {
        const std::string object = tag.substr(4, tag.find("$Oper") - 4);
        const bool sent = !device.requests(Service::Write, object + "$Oper").empty();
        EXPECT_EQ(acks(tag), sent ? "+1" : "-1") << tag;
        refused += !sent;
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(device.counters().connections, 1);
    EXPECT_EQ(timesLoggedBy("OnFatalErr"), 0);
}
