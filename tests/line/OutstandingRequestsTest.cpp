// The line has no more requests out at once than the device granted and it proposed.

#include "tests/line/CommandFixture.h"

using host::TagValue;
using sim::Service;
using namespace std::chrono_literals;

namespace {

class OutstandingRequests : public CommandTest {
protected:
    static constexpr int PollMs = 600'000;
    static constexpr int MembersPerRead = 30;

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
