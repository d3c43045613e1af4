// The line associates, gives up a connection on which the device makes no sense, and comes back.

#include "tests/line/LineFixture.h"
#include "tests/support/Tshark.h"
#include "tools/host/MemoryChannel.h"
#include "tools/ied/Framing.h"

using host::TagValue;
using sim::Bytes;
using sim::Reaction;
using sim::Service;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

// Keeps count of the connections lost so far and of how much of the log has been checked, so that
// one test can run many losses in a row and still tie each reason to its own loss.
class Association : public LineTest {
protected:
    // Long enough for the line to report its state to the host once more.
    static constexpr int PastStateReportMs = 1100;

    // Use this rather than clock.advance alone where a test goes on to expect that something has
    // not happened; the line gets its chance to act first.
    void advance(int ms)
    {
        clock.advance(ms);
        settle();
    }

    void expectToBeServed(double power)
    {
        device.change(rig::Power, power);
        // The host keeps earlier values too, so a caller has to pass a power that was not used
        // before.
        EXPECT_SOON(testing::Value(host.values(rig::Power), Contains(TagValue::ofDouble(power))));
    }

    /// The line is down, once, for this reason, and works again after t0.
    void expectDropAndReturn(const std::string& reason)
    {
        SCOPED_TRACE(reason);
        waitUntilDown();
        const std::string log = iedLog();
        // The mark moves to the end of the log, so the next call searches only what was written
        // since. Several cases share the reason "!=DATA_TRANS", and an old entry would otherwise
        // satisfy a later one.
        EXPECT_THAT(log.substr(std::exchange(m_logSeen, log.size())), HasSubstr(reason));
        // The count is a running total, so a second teardown for the same loss would fail here.
        EXPECT_EQ(timesLoggedBy("OnFatalErr"), ++m_drops);
        EXPECT_FALSE(line->isActive());
        // Back to the default settings before the line reconnects, or a refusal that was
        // configured would meet it again.
        device.configure([](sim::Settings& settings) { settings = {}; });
        runUntilActive();
        // The number of drops serves as a power value that is new after each loss.
        expectToBeServed(m_drops);
    }

    /// The next connection meets what `spoil` has prepared, and gets no further than the Initiate.
    void expectRefusal(const std::string& reason, const std::function<void()>& spoil)
    {
        // The line is taken down first, so that what is prepared next meets a fresh connection and
        // not the running one.
        line->send(KIV_MSG_DISCONNECT);
        waitUntilDown();
        // This disconnect also logs OnFatalErr and has to be counted, or the wait below would end
        // before the refusal.
        ++m_drops;
        // The device has to notice the end of the old association before its journal is cleared,
        // or late entries from it could be taken for those of the refused one.
        ASSERT_SOON(device.counters().associated == 0);
        device.clearJournal();
        spoil();
        clock.advance(ReconnectionMs);
        ASSERT_SOON(timesLoggedBy("OnFatalErr") > m_drops) << reason;
        // The journal is read before expectDropAndReturn, since the successful connection made
        // there adds requests of other services.
        for (const sim::Request& request : device.journal())
            EXPECT_THAT(request.service, testing::AnyOf(Service::Connect, Service::Initiate)) << reason;
        expectDropAndReturn(reason);
    }

private:
    int m_drops = 0;
    size_t m_logSeen = 0;
};

TEST_F(Association, TheHostSeesTheLineActiveOnlyAfterItsProcedureAndAgainT0AfterALoss)
{
    // Holding the first name list stops the procedure halfway: the association stands, but the
    // line must not yet count as active.
    device.once(Service::GetNameList, "", Reaction::hold());
    start();
    ASSERT_SOON(device.counters().heldRequests == 1);
    const size_t reports = host.states().size();
    clock.advance(PastStateReportMs);
    // Waiting for a further report makes sure that the line has spoken while the request was held;
    // without it the check for true could pass on an empty list.
    ASSERT_SOON(host.states().size() > reports);
    EXPECT_THAT(host.states(), Not(Contains(true)));

    device.releaseHeld();
    runUntilActive();
    advance(PastStateReportMs);
    EXPECT_TRUE(line->isActive());

    device.dropConnection();
    waitUntilDown();
    EXPECT_FALSE(line->isActive());
    // Half of t0 must not bring a second connection, and the other half must.
    advance(ReconnectionMs / 2);
    EXPECT_EQ(device.counters().connections, 1);
    clock.advance(ReconnectionMs / 2);
    EXPECT_SOON(device.counters().associations == 2);
}

TEST_F(Association, ARefusalAtAnyLayerIsTriedAgainAfterT0)
{
    // The admission is captured by value because the returned function runs later, when the
    // parameter no longer exists.
    const auto admit = [&](sim::Admission admission) {
        return [this, admission] { device.configure([&](sim::Settings& s) { s.admission = admission; }); };
    };
    const auto answer = [&](Service service, Bytes bytes) {
        return [this, service, bytes] { device.once(service, "", Reaction::raw(bytes)); };
    };
    runUntilActive();
    expectRefusal("!=DATA_TRANS", admit(sim::Admission::Refuse));
    expectRefusal(" ParseInitResponce retval=-10", admit(sim::Admission::InitiateError));
    expectRefusal("Unexpected MMS PDU", answer(Service::Initiate, sim::pdu::concludeResponse()));
    // A well-formed answer of the wrong kind: the Initiate must not be taken as granted just
    // because the PDU can be decoded.
    expectRefusal("Unexpected MMS PDU", answer(Service::Initiate, sim::pdu::nameListResponse(1, {})));
    expectRefusal("Error:Sevice  read not supported", [&] {
        device.configure([](auto& s) { s.services = {Service::GetNameList, Service::GetVariableAccessAttributes}; });
    });
    // The confirm announces six octets after its length but carries one, so the line cannot take
    // the connection as confirmed.
    const Bytes disconnectRequest = {6, 0x80, 0, 1, 0, 1, 0}, brokenConfirm = {6, 0xD0};
    expectRefusal("!=DATA_TRANS", answer(Service::Connect, disconnectRequest));
    expectRefusal("No Initiate request can follow", answer(Service::Connect, brokenConfirm));
}

TEST_F(Association, ADeviceThatLacksAServiceThatTheLineNeedsIsToldOfAtEachConnection)
{
    device.configure([](auto& s) { s.services = {Service::GetNameList, Service::GetVariableAccessAttributes}; });
    // Counts over the whole host log, so the expected number grows by one with every connection.
    const auto told = [&] {
        const std::vector<std::string> errors = host.logTexts(KIV_LOG_ERROR);
        return std::count_if(errors.begin(), errors.end(), [](const std::string& text) {
            return text.find("does not grant the service read") != text.npos;
        });
    };
    start();
    for (int connection = 1; connection <= 2; ++connection) {
        waitUntilDown();
        EXPECT_EQ(told(), connection);
        clock.advance(ReconnectionMs);
        // Waits for the next connection to open, so that the next waitUntilDown does not see the
        // line still down from this one.
        ASSERT_SOON(device.counters().connections > connection);
    }
}

TEST_F(Association, APduThatHasNoPlaceInItEndsIt)
{
    const Bytes concludeRequest = {0x8B, 0}, noMms = {0xA1, 2, 5, 0};
    const std::string refused = " ParseInitResponce retval=-10";
    // The first two would belong to the start of an association and are refused on a running one.
    // Invoke ids end at 29999, so the error with 30000 cannot belong to a request.
    const std::pair<Bytes, std::string> cases[] = {
        {sim::pdu::initiateResponse(20000, 5, sim::Settings().services), refused},
        {sim::pdu::initiateError(), refused},
        {concludeRequest, refused},
        {noMms, "Get NULL PTR on MMSresp"},
        {sim::pdu::confirmedError(30000, sim::error::AccessDenied), "Not found query with 30000"},
    };
    runUntilActive();
    for (const auto& [pdu, reason] : cases) {
        device.sendPdu(pdu);
        expectDropAndReturn(reason);
    }
}

TEST_F(Association, ARequestOfTheDeviceIsRejectedAndTheAssociationGoesOn)
{
    constexpr uint32_t Asked = 4711;
    // Guards the packets, which the tap fills while the test runs and the test reads at the end.
    std::mutex mutex;
    std::vector<Packet> packets;
    device.setTap([&](sim::Direction direction, sim::Layer layer, const Bytes& bytes) {
        const std::lock_guard lock(mutex);
        const bool toDevice = direction == sim::Direction::FromClient;
        // One layer is enough for the dissector; recording the others as well would repeat the
        // same bytes.
        if (layer == sim::Layer::Tpkt)
            packets.push_back({toDevice ? ::Direction::ToDevice : ::Direction::FromDevice, bytes});
    });
    device.configure([&](sim::Settings& settings) { settings.asksIdentity = Asked; });
    runUntilActive();
    expectToBeServed(1);
    // The capture stops before the reconnection, so it holds one association and one rejection,
    // while the device counts two of each by the end.
    device.setTap({});
    reconnect();
    expectToBeServed(2);
    EXPECT_EQ(device.counters().associations, 2);
    const std::vector<sim::Request> rejections = device.requests(Service::Rejection);
    ASSERT_EQ(rejections.size(), 2u);
    EXPECT_EQ(rejections.back().invokeId, Asked);

    const std::vector<std::string> fields = {"mms.originalInvokeID", "mms.rejectReason", "mms.confirmed_requestPDU"};
    const std::lock_guard lock(mutex);
    const auto frames = dissect(packets, fields);
    EXPECT_EQ(problemsOf(frames), "");
    std::vector<std::string> rejects;
    // Frames and packets are matched by index, which relies on the dissector giving one frame for
    // each packet in the same order.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (packets[i].direction == ::Direction::ToDevice && !frames[i].fields.at(fields[1]).empty())
            rejects.push_back(frames[i].fields.at(fields[0]) + " " + frames[i].fields.at(fields[1]) + " " +
                              frames[i].fields.at(fields[2]));
    }
    // The rejected PDU was a confirmed request, of a service that is not recognised.
    EXPECT_THAT(rejects, testing::ElementsAre(std::to_string(Asked) + " 1 1"));
}

TEST_F(Association, ARequestOfAServiceThatTheClientDoesNotKnowIsRejectedAsWell)
{
    constexpr uint8_t Asked = 7;
    runUntilActive();
    // A confirmed request of rename, [3], a service that the client neither serves nor decodes.
    device.sendPdu({0xA0, 0x05, 0x02, 0x01, Asked, 0xA3, 0x00});
    ASSERT_SOON(device.requests(Service::Rejection).size() == 1);
    EXPECT_EQ(device.requests(Service::Rejection)[0].invokeId, Asked);
    expectToBeServed(1);
    // Still the first association: the rejection did not cost the connection.
    EXPECT_EQ(device.counters().associations, 1);
}

TEST_F(Association, APacketThatCannotBeFollowedEndsIt)
{
    // The last two octets of the header are the length of the whole packet. 0x8000 is 32768 and
    // exceeds the buffer, 4 covers just the header, and 0 is less than the header itself. The
    // fourth packet is whole, but its confirm comes when the connection is already up.
    const std::pair<Bytes, std::string> cases[] = {
        {{3, 0, 0x80, 0}, "TCP (read): Fullrecv = 32768>=DATA_BUFSIZE"},
        {{3, 0, 0, 4}, "TCP (read): Fullrecv = 4"},
        {{3, 0, 0, 0}, "TCP (read): Fullrecv = 0"},
        {{3, 0, 0, 11, 6, 0xD0, 0, 1, 0, 1, 0}, "No Initiate request can follow"},
    };
    runUntilActive();
    for (const auto& [packet, reason] : cases) {
        device.sendBytes(packet);
        expectDropAndReturn(reason);
    }
    device.truncateNextPacket(9, true);
    // The change makes the device send the packet that is to be cut short.
    device.change(rig::Power, -1.0);
    expectDropAndReturn("function: OnFatalErr");
}

TEST_F(Association, ATransportDisconnectFromTheDeviceEndsItAtOnceAndSaysSo)
{
    const std::pair<Bytes, std::string> cases[] = {
        {{6, 0x80, 0, 1, 0, 1, 128}, "(DR_PDU, reason 128)"},
        {{4, 0x70, 0, 1, 2}, "(ER_PDU, cause 2)"},
        {{2, 0x70}, "(ER_PDU)"},
    };
    runUntilActive();
    for (const auto& [tpdu, named] : cases) {
        device.sendBytes(sim::tpkt(tpdu));
        expectDropAndReturn("!=DATA_TRANS");
        // The host log is kept across the cases, so each text must occur once in all of it. The
        // closing bracket keeps "(ER_PDU)" from matching the entry that names a cause.
        EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Contains(HasSubstr(named)).Times(1));
    }
}

TEST_F(Association, AFileRequestAnsweredAsAnotherServiceEndsIt)
{
    constexpr int ScanMs = 600'000;
    config.params.set("FileManip", true);
    config.params.set("t3", ScanMs);
    device.addFile("COMTRADE/fault.cfg", "record");
    runUntilActive();
    // The services come in the order in which a file is fetched. Those before the spoiled one are
    // answered normally, so the scan gets as far as the case needs.
    for (const Service service : {Service::FileDirectory, Service::FileOpen, Service::FileRead, Service::FileClose}) {
        device.addRule([service](const sim::Request& request) {
            // The answer repeats the invoke id of the request, so it is matched to it and fails on
            // its kind alone.
            return request.is(service) ? Reaction::raw(sim::pdu::writeResponse(request.invokeId, {{}}))
                                       : Reaction::normal();
        });
        clock.advance(ScanMs);
        expectDropAndReturn("ParseElemQueue: Error on ParseConfReqResp (regular stady)");
        // The rule would otherwise stop the next scan at this service, before it reached the
        // following one.
        device.clearRules();
    }
}

TEST_F(Association, SurvivesStrayBytesAndAnswersToNothing)
{
    runUntilActive();
    device.sendBytes({9, 9, 9, 9});
    device.sendBytes({3, 0, 0, 5, 2});
    device.sendBytes(sim::tpkt({6, 0x60, 0, 1, 0, 1, 0})); // a TPDU that class 0 does not know
    // Answers with ids that match no request are passed over here, unlike a confirmed error with
    // id 30000, which ends the association.
    for (const Bytes& pdu : {sim::pdu::nameListResponse(0, {}), sim::pdu::nameListResponse(30000, {}),
                             sim::pdu::reject(30000), sim::pdu::rejectInvalidPdu()})
        device.sendPdu(pdu);
    // A fresh value gets through only if the line still finds the packet boundaries after the
    // stray bytes.
    expectToBeServed(7);
    EXPECT_THAT(iedLog(), HasSubstr("a few bytes, my be Sock Recv error:retRes==5"));
    EXPECT_EQ(timesLoggedBy("OnFatalErr"), 0);
}

TEST_F(Association, ARefusedConnectionIsTriedAgainAfterT0)
{
    const auto channel = std::make_shared<host::MemoryChannel>(host::MemoryChannel::Opening::Refuse);
    channels = host::always(channel);
    start();
    waitUntilDown();
    advance(ReconnectionMs / 2);
    // One attempt so far: the refused opening is not repeated before t0 has passed.
    EXPECT_EQ(channel->opens(), 1);
    channel->setOpening(host::MemoryChannel::Opening::Accept);
    clock.advance(ReconnectionMs / 2);
    // Written bytes show that the line went past opening the channel and began to connect.
    EXPECT_SOON(!channel->takeWritten().empty());
}

TEST_F(Association, ALineThatNamesNoDriverIdlesUntilItIsFinished)
{
    config.params.erase("driver");
    start();
    waitUntilDown();
    // Without a driver there is nothing to carry out a write or a reconnection; the line has to
    // take both and stay alive.
    line->write(rig::Switch, TagValue::ofByte(1));
    line->send(KIV_MSG_RECONNECT);
    advance(ReconnectionMs);
    advance(ReconnectionMs);
    EXPECT_FALSE(line->hasEnded());
    line->finish();
    EXPECT_TRUE(host.logged("Драйвер НЕ СОЗДАН"));
    EXPECT_THAT(host.states(), Not(Contains(true)));
}

TEST_F(Association, ALineWhoseDriverTheHostRefusesEndsAndSaysWhy)
{
    // The factory gives no channel. Unlike the line without a driver name, which idles until
    // finished, this one ends by itself.
    channels = [](uint32_t) { return nullptr; };
    start();
    EXPECT_SOON(line->hasEnded());
    EXPECT_THAT(host.logTexts(KIV_LOG_ERROR), Contains("CKivProtocol::CreateDriver. Драйвер (Tcp) не создан"));
}

} // namespace
