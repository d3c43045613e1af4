// With FileManip the line lists the device's COMTRADE files at every t3, and opens, reads and closes each.

#include "tests/line/LineFixture.h"
#include "tools/ied/wire/Ber.h"

using sim::Reaction;
using sim::Service;

namespace {

// The expected requests are written as one line of text, so that a test shows their order as well
// as their number.
class FileWalk : public LineTest {
protected:
    static constexpr int ScanMs = 600'000;

    FileWalk()
    {
        config.params.set("t3", ScanMs);
        config.params.set("FileManip", true);
        // One byte more than a chunk, so b.cfg takes two reads where c.dat takes one.
        device.addFile("COMTRADE/b.cfg", std::string(device.settings().fileChunk + 1, 'b'));
        device.addFile("COMTRADE/c.dat", "c");
    }

    /// With t1, t2 and t3 short, sets without reports and no listing answered, lets so many periods pass, each of which
    /// must bring a poll's value.
    void pollWhileListingsGoUnanswered(int periods)
    {
        constexpr int PeriodMs = 5000;
        // Replaces the long t3 of the constructor, which has to happen before the line starts.
        for (const char* timer : {"t1", "t2", "t3"})
            config.params.set(timer, PeriodMs);
        config.params.set("notUseRep", true);
        device.on(Service::FileDirectory, "", Reaction::silence());
        runUntilActive();
        device.clearJournal();
        const size_t delivered = host.values(rig::Power).size();
        for (int period = 1; period <= periods; ++period) {
            clock.advance(PeriodMs);
            // Waiting within each period keeps the periods apart; advancing the clock by all of
            // them at once would not show that each brings a value.
            ASSERT_SOON(host.values(rig::Power).size() >= delivered + period && line->isIdle()) << "at " << period;
        }
    }

    /// Lets t3 pass, and expects these requests.
    void expectScan(const std::string& expected, int scanMs = ScanMs)
    {
        // Cleared before the clock moves, so that only the requests of this scan are compared.
        device.clearJournal();
        clock.advance(scanMs);
        expectRequests(expected);
    }

    void expectRequests(const std::string& expected)
    {
        EXPECT_SOON(requests().size() >= expected.size());
        // The wait above ends as soon as the text is long enough, and at once when nothing is
        // expected. Settling gives a surplus request time to arrive and fail the comparison.
        settle();
        EXPECT_EQ(requests(), expected);
    }

    /// Such as "dir() dir(b.cfg) open(b.cfg) read close".
    std::string requests() const
    {
        std::string text;
        for (const sim::Request& request : device.journal()) {
            // "COMTRADE/b.cfg" becomes "(b.cfg)". Without a slash, find gives npos, which plus one
            // is 0, and the whole name stays.
            const std::string file = "(" + request.name().substr(request.name().find('/') + 1) + ")";
            if (request.service == Service::FileDirectory)
                text += " dir" + file;
            else if (request.service == Service::FileOpen)
                text += " open" + file;
            else if (request.service == Service::FileRead)
                text += " read";
            else if (request.service == Service::FileClose)
                text += " close";
        }
        // Takes off the leading space; on an empty text this does nothing.
        return text.erase(0, 1);
    }
};

} // namespace

TEST_F(FileWalk, EveryListedFileIsReadToItsEndAtEveryScan)
{
    runUntilActive();
    expectScan("dir() dir(b.cfg) open(b.cfg) read read close dir(c.dat) open(c.dat) read close");
    device.removeFile("COMTRADE/b.cfg");
    // A file is listed by itself only before its first opening, so the second scan opens c.dat
    // straight away.
    expectScan("dir() open(c.dat) read close");
}

TEST_F(FileWalk, NothingIsAskedWithoutFileManip)
{
    config.params.erase("FileManip");
    runUntilActive();
    expectScan("");
}

TEST_F(FileWalk, AListingWithoutComtradeFilesEndsTheScansAndSaysSoOnce)
{
    device.removeFile("COMTRADE/b.cfg");
    device.removeFile("COMTRADE/c.dat");
    device.addRule([](const sim::Request& request) {
        const sim::Bytes emptyList = {0xA0, 0x02, 0x30, 0x00};
        return request.is(Service::FileDirectory) ? Reaction::raw(sim::pdu::response(request, {emptyList}))
                                                  : Reaction();
    });
    runUntilActive();
    expectScan("dir()");
    // The empty listing has ended the scans, and a new connection does not bring them back.
    expectScan("");
    reconnect();
    expectScan("");
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), testing::Contains(testing::HasSubstr("lists no COMTRADE file")).Times(1));
}

TEST_F(FileWalk, AFileThatGrowsWhileItIsReadEndsAtTheSizeThatTheListingGave)
{
    device.addRule([](const sim::Request& request) { // each read finds more written behind it
        // Every read returns 600 bytes whatever the file holds, so the number of reads follows
        // from the listed sizes: two for b.cfg, one for c.dat.
        const sim::Bytes data = sim::ber::text(sim::ber::field(0), std::string(600, 'g'));
        return request.is(Service::FileRead) ? Reaction::raw(sim::pdu::response(request, {data})) : Reaction();
    });
    runUntilActive();
    expectScan("dir() dir(b.cfg) open(b.cfg) read read close dir(c.dat) open(c.dat) read close");
    EXPECT_EQ(device.counters().filesClosed, 2u);
}

TEST_F(FileWalk, AListingLeavesTheFileThatIsBeingReadAlone)
{
    runUntilActive();
    device.once(Service::FileRead, "", Reaction::hold());
    expectScan("dir() dir(b.cfg) open(b.cfg) read");
    device.addFile("COMTRADE/a.cfg", "a");
    // The period is passed in two halves, each with a different read held. Neither read then waits
    // for a whole t3, after which it would count as lost.
    clock.advance(ScanMs / 2);
    // Set before the first read is released, so that the second read of b.cfg is held in its turn.
    device.once(Service::FileRead, "", Reaction::hold());
    device.clearJournal();
    device.releaseHeld();
    expectRequests("read");
    expectScan("", ScanMs / 2); // falls due while a read of the walk waits, one that has not waited for t3

    device.clearJournal();
    device.releaseHeld();
    // The walk under way finishes with c.dat before the listing that fell due goes out. The new
    // a.cfg comes after the known files, although it sorts before them.
    expectRequests("close dir(c.dat) open(c.dat) read close dir() open(b.cfg) read read close open(c.dat) read close "
                   "dir(a.cfg) open(a.cfg) read close");
    EXPECT_EQ(device.counters().mostOpenFiles, 1u);
    // Two files in the first walk and three in the second.
    EXPECT_EQ(device.counters().filesClosed, 5u);
}

TEST_F(FileWalk, ARefusedReadClosesTheFileAndARefusedOpenDoesNotStopTheOthers)
{
    runUntilActive();
    device.once(Service::FileRead, "", Reaction::confirmedError(sim::error::FileOther));
    // The refusal replaces the second read of b.cfg: the file is closed and the walk goes on.
    expectScan("dir() dir(b.cfg) open(b.cfg) read close dir(c.dat) open(c.dat) read close");
    device.on(Service::FileOpen, "b.cfg", Reaction::confirmedError(sim::error::FileNonExistent));
    // A refused open ends this scan. The next one passes over b.cfg and reads c.dat, although the
    // rule still stands.
    expectScan("dir() open(b.cfg)");
    expectScan("dir() open(c.dat) read close");
}

TEST_F(FileWalk, TheHandleOfALostConnectionIsNotUsedAgain)
{
    runUntilActive();
    device.once(Service::FileRead, "", Reaction::silence());
    expectScan("dir() dir(b.cfg) open(b.cfg) read");
    reconnect();
    // The walk starts again by opening b.cfg; a read or close at the front would have used the old
    // handle.
    expectScan("dir() open(b.cfg) read read close dir(c.dat) open(c.dat) read close");
}

TEST_F(FileWalk, ARequestLeftUnansweredForT3CountsAsLostAndItsFileIsClosed)
{
    runUntilActive();
    device.once(Service::FileRead, "", Reaction::silence());
    expectScan("dir() dir(b.cfg) open(b.cfg) read");
    device.clearJournal();
    clock.advance(ScanMs);
    EXPECT_SOON(requests().find("close") != std::string::npos);
    settle();
    // The close has to come before any request of a new scan, or the file would stay open on the
    // device.
    EXPECT_EQ(requests().substr(0, 5), "close");
    EXPECT_EQ(device.counters().openFiles, 0u);
}

TEST_F(FileWalk, ADeviceThatIgnoresTheFileServiceHoldsUpNoPoll)
{
    constexpr int Periods = 50;
    ASSERT_NO_FATAL_FAILURE(pollWhileListingsGoUnanswered(Periods));
    // Fifty periods of 5 s are 250 s, and one listing every 10 s makes 25.
    EXPECT_EQ(device.requests(Service::FileDirectory).size(), size_t{Periods / 2})
        << "A listing goes out only when the one before has waited 10 s";
    EXPECT_EQ(device.counters().connections, 1);
    EXPECT_EQ(timesLoggedBy("CClient61850::giveUpUnanswered"), 0);
}

TEST_F(FileWalk, WhereTheDeviceGrantsASingleRequestTheFilesWaitAndThePollsGoOn)
{
    // The one place has to stay free for the polls, which must still bring a value in every
    // period.
    device.configure([](sim::Settings& settings) { settings.outstanding = 1; });
    ASSERT_NO_FATAL_FAILURE(pollWhileListingsGoUnanswered(12));
    EXPECT_TRUE(device.requests(Service::FileDirectory).empty()) << "A listing would hold the only place";
}
