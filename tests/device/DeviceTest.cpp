/*
 * Questions a simulated bay through the in-memory client and compares the PDUs it returns with the
 * state of the device. Requests run synchronously: a write returns its response together with the
 * reports it caused, in the order sent, and a change made directly on the device is fetched by an
 * empty exchange. Leaving a client's scope ends its association, which several tests use on
 * purpose. The last test goes through a real server and socket instead.
 */
#include "tests/device/Client.h"
#include "tests/support/Captures.h"
#include "tests/support/Tshark.h"
#include "tools/ied/ExampleBay.h"
#include "tools/ied/Server.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace sim {
namespace {

using namespace ber;
using namespace testing;

const std::string Events = "LLN0$BR$brcbEvents01", Spare = "LLN0$RP$urcbSpare01", Switch = "CSWI1$CO$Pos";
const Bytes Accepted = pdu::writeResponse(Client::InvokeId, {std::nullopt});

Bytes refused(AccessError error)
{
    return pdu::writeResponse(Client::InvokeId, {error});
}

// Decodes the result list of a report in order. The tests address entries by their place in this
// list.
std::vector<Value> entriesOf(const Bytes& report)
{
    std::vector<Value> entries;
    Reader body = Reader(report).expect(0xa3).expect(0xa0);
    // Steps over the variable specification that precedes the results.
    body.any();
    for (Reader results = body.expect(0xa0); !results.atEnd();)
        entries.push_back(decodeData(results));
    return entries;
}

// Asks for the names that follow the given one; the paging test starts with an empty name to get
// the first page.
Bytes nameListRequest(const std::string& after)
{
    return nest(0xa1, {element(0xa0, integer(0x80, 0)), element(0xa1, text(0x81, "IED1LD0")), text(0x82, after)});
}

struct SimulatedDevice : Test {
    Value command(bool close) const
    {
        // Starts from the value the device holds, so the structure fits the model and just the
        // wanted position is replaced.
        Value oper = device.value(Switch + "$Oper");
        oper.items[0] = close;
        return oper;
    }

    Device device = exampleBay();
};

// Sends one request of many kinds, refused ones included, and lets an independent dissector judge
// the whole conversation.
TEST_F(SimulatedDevice, EveryKindOfAnswerIsWellFormed)
{
    // Code 8 stands for TPDUs of 2^8 = 256 bytes, the limit checked below. It has to be set before
    // the client connects, because the handshake settles the size.
    device.configure([](Settings& settings) { settings.tpduSizeCode = 8; });
    device.addFile("COMTRADE/a.cfg", "abc");
    device.addVariable(
        "GGIO1$SP$All",
        Value::record({{"a", Value::array({1, 2})}, {"d", Value::float64(2)}, {"m", Value::mmsString("x")}}));
    Client client(device);
    client.ask(nameListRequest(""));
    for (const char* name : {"IED1LD0/LLN0", "IED1LD0/GGIO1", "IED1LD0/Missing"}) {
        client.ask(element(0xa6, element(0xa0, encodeName(name))));
        client.read(name);
    }
    client.define("@Meas", "MMXU1$MX$TotW");
    client.ask(element(0xac, encodeName("@Meas")));
    client.ask(element(0xad, element(0xa1, encodeName("@Meas"))));
    client.write(Events + "$OptFlds", Value::bitMask(0x7f80, 10));
    client.write(Events + "$RptEna", true);
    client.write(Events + "$GI", true);
    // Nothing is selected yet, so this one is refused; the same command succeeds after the select
    // that follows. Both kinds of answer thus get dissected.
    client.write(Switch + "$Oper", command(false));
    client.write(Switch + "$SBOw", command(false));
    client.write(Switch + "$Oper", command(false));
    client.ask(element(group(77), element(0xa0, text(GraphicString, "COMTRADE/"))));
    client.ask(nest(group(72), {element(0xa0, text(GraphicString, "COMTRADE/a.cfg")), integer(0x81, 0)}));
    // The file opened above has the handle 1; the request after this one closes it.
    client.ask(integer(field(73), 1));
    client.ask(integer(field(74), 1));
    client.ask(element(group(71))); // GetCapabilityList, which is not granted.
    // Conclude is a PDU of its own without an invoke number, so it cannot go through ask().
    client.exchange(frame(fromHex("8b00")));

    const auto frames = dissect(client.traffic, {"mms.FileName_item", "mms.fileData"});
    EXPECT_EQ(problemsOf(frames), "");
    std::string seen;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames and recorded packets correspond by index.
        if (client.traffic[i].direction == ::Direction::FromDevice) {
            EXPECT_LE(client.traffic[i].bytes.size(), 256 + TpktHeaderSize);
            seen += frames[i].fields.at("mms.FileName_item") + frames[i].fields.at("mms.fileData");
        }
    }
    // The name comes from the directory and 616263 is the hexadecimal content "abc".
    EXPECT_EQ(seen, "COMTRADE/a.cfg616263");
    EXPECT_EQ(device.counters().filesClosed, 1u);
}

TEST_F(SimulatedDevice, AnswersARecordedClientAsTheRelayDid)
{
    const auto recording = readCapture("relay-b-association.txt");
    if (!recording)
        GTEST_SKIP() << NoCaptures;
    Association association(device);
    // The recording alternates between a request and its answer, hence the step of two.
    for (std::size_t i = 0; i + 1 < recording->size(); i += 2) {
        association.receive((*recording)[i].bytes);
        Bytes answer = association.takeOutput();
        ASSERT_FALSE(answer.empty());
        if (i + 2 == recording->size())
            answer.back() = (*recording)[i + 1].bytes.back(); // The reason of the release.
        // The first two exchanges must be answered, but their bytes are not compared.
        if (i >= 4) {
            EXPECT_EQ(answer, (*recording)[i + 1].bytes) << "packet " << i;
        }
    }
}

TEST_F(SimulatedDevice, PagesALargeModelInOrder)
{
    // Each point adds four names, its own and three below it, which makes 60000.
    for (int i = 0; i < 15000; ++i)
        device.addSinglePoint("GGIO2$ST$Ind" + std::to_string(i));
    Client client(device);
    std::vector<std::string> names{""};
    // The bound ends the test even if the device never reports a last page.
    for (int page = 0; page < 100; ++page) {
        const Bytes answer = client.ask(nameListRequest(names.back())).at(0);
        Reader body = Reader(answer).expect(0xa1).find(0xa1);
        for (Reader list = body.expect(0xa0); !list.atEnd();)
            names.push_back(list.any().text());
        // In MMS "more follows" is true by default and may be left out. Something behind the list
        // therefore marks the last page.
        if (!body.atEnd())
            break;
    }
    // Finds a neighbour that is equal or smaller, so this demands strictly rising names and also
    // catches one repeated at a page boundary.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end(), std::greater_equal<>()), names.end());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](auto& name) { return startsWith(name, "GGIO2$ST$"); }),
              60000);
}

TEST_F(SimulatedDevice, ReplaysItsBufferAfterTheWrittenEntryId)
{
    // Lives outside the first connection because the second one resumes from it.
    Value entryId;
    {
        Client client(device);
        client.write(Events + "$RptEna", true);
        // The settings of an enabled report block cannot be changed.
        EXPECT_THAT(client.write(Events + "$BufTm", Value::unsignedInteger(5)),
                    ElementsAre(refused(AccessError::TemporarilyUnavailable)));
        device.change("GGIO1$ST$Ind1$stVal", true, quality::Invalid, at(1000, 1));
        const auto entries = entriesOf(client.exchange().at(0));
        // The bits "01" say that the second member of the data set is included; its value is entry
        // 7, and entry 5 identifies the report in the buffer.
        EXPECT_THAT(entries,
                    ElementsAre(Value("IED1LD0/" + Events), _, Value::unsignedInteger(0), _,
                                Value("IED1LD0/LLN0$Events"), _, Value::bitString("01"),
                                Value::structure({true, Value::quality(quality::Invalid), Value::utcTime(at(1000, 1))}),
                                Value::bitString("011000")));
        entryId = entries.at(5);
        device.change("XCBR1$ST$Pos$stVal", position::Off); // Sent, but lost with the connection.
    }
    device.change("XCBR1$ST$Pos$stVal", position::On);
    Client client(device);
    // Eight bytes of 9 name no buffered entry.
    EXPECT_THAT(client.write(Events + "$EntryID", Value::octetString(Bytes(8, 9))),
                ElementsAre(refused(AccessError::ValueInvalid)));
    client.write(Events + "$EntryID", entryId);
    const auto pdus = client.write(Events + "$RptEna", true);
    // The acceptance comes first, then the two changes made after the acknowledged entry, oldest
    // first. The entry itself is not repeated.
    ASSERT_THAT(pdus, ElementsAre(Accepted, _, _));
    EXPECT_EQ(entriesOf(pdus[1]).at(7)[0].asInt(), position::Off);
    EXPECT_EQ(entriesOf(pdus[2]).at(7)[0].asInt(), position::On);
}

TEST_F(SimulatedDevice, WhatBelongsToAnAssociationEndsWithIt)
{
    // Connected throughout, this client first sees the reservation refused and later gets it.
    Client other(device);
    {
        Client client(device);
        client.define("/Kept", "MMXU1$MX$Hz");
        client.define("@Meas", "MMXU1$MX$TotW");
        EXPECT_THAT(client.define("@Meas", "MMXU1$MX$TotW"),
                    ElementsAre(pdu::confirmedError(Client::InvokeId, error::ObjectExists)));
        client.write(Spare + "$Resv", true);
        EXPECT_THAT(client.write(Spare + "$DatSet", "@Meas"), ElementsAre(Accepted));
        EXPECT_THAT(client.write(Switch + "$SBOw", command(true)), ElementsAre(Accepted));
        EXPECT_THAT(other.write(Spare + "$Resv", true), ElementsAre(refused(AccessError::TemporarilyUnavailable)));
    }
    // The set named with a slash outlives the connection; the one with "@", the reservation and
    // the selection go with it.
    EXPECT_TRUE(device.dataSet("/Kept"));
    EXPECT_EQ(device.block(Spare).dataSet, "");
    EXPECT_FALSE(device.isSelected(Switch));
    EXPECT_THAT(other.write(Spare + "$Resv", true), ElementsAre(Accepted));
}

TEST_F(SimulatedDevice, OperatesOnlyWhatWasSelected)
{
    Client client(device);
    // A refusal consists of two PDUs: a report whose fifth component gives the cause, then the
    // negative write response.
    const auto refusal = [](int cause) {
        const auto addCause = [](const Bytes& report) { return entriesOf(report).at(0)[4].asInt(); };
        return ElementsAre(ResultOf(addCause, cause), refused(AccessError::AccessDenied));
    };
    EXPECT_THAT(client.write(Switch + "$Oper", command(false)), refusal(18));
    EXPECT_THAT(client.write(Switch + "$SBOw", true), ElementsAre(refused(AccessError::TypeInconsistent)));
    // Selected to close but operated to open: the command must match its selection, or it is
    // refused with another cause than a missing one.
    client.write(Switch + "$SBOw", command(true));
    EXPECT_THAT(client.write(Switch + "$Oper", command(false)), refusal(26));

    device.setOutcome(Switch, ControlOutcome::NegativeTermination);
    client.write(Switch + "$SBOw", command(false));
    // The command is accepted and then fails: the closing report has two entries instead of one,
    // and the position stays On.
    EXPECT_THAT(client.write(Switch + "$Oper", command(false)), ElementsAre(Accepted, ResultOf(entriesOf, SizeIs(2))));
    EXPECT_EQ(device.value("XCBR1$ST$Pos$stVal").asInt(), position::On);

    device.setOutcome(Switch, ControlOutcome::Accept);
    client.write(Switch + "$SBOw", command(false));
    EXPECT_THAT(client.write(Switch + "$Oper", command(false)),
                ElementsAre(Accepted, ResultOf(entriesOf, ElementsAre(command(false)))));
    EXPECT_EQ(device.value("XCBR1$ST$Pos$stVal").asInt(), position::Off);
}

TEST_F(SimulatedDevice, HoldsAnswersAndCutsConnectionsOnDemand)
{
    Client client(device);
    // Applies to one matching write. The client gets nothing until the answer is released and
    // fetched by another exchange.
    device.once(Service::Write, "$RptEna", Reaction::hold());
    EXPECT_THAT(client.write(Events + "$RptEna", true), IsEmpty());
    device.releaseHeld();
    EXPECT_THAT(client.exchange(), ElementsAre(Accepted));
    EXPECT_EQ(device.journal().back().outcome, Outcome::Success);

    // The request is still carried out, as the written value shows, but its answer is lost. The
    // end of the association then disables the report block.
    device.dropAtPacket(1, Cut::After);
    EXPECT_THAT(client.write(Events + "$GI", true), IsEmpty());
    EXPECT_TRUE(client.closed());
    EXPECT_THAT(device.written("$GI"), ElementsAre(Value(true)));
    EXPECT_FALSE(device.block(Events).enabled);
}

TEST_F(SimulatedDevice, ListensAgainOnTheSamePort)
{
    device.configure([](Settings& settings) { settings.outputChunk = 1; });
    Server server(device);
    const sockaddr_in address{AF_INET, htons(server.port()), {htonl(INADDR_LOOPBACK)}, {}};
    const auto connects = [&](int socket) {
        return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    server.stopListening();
    EXPECT_FALSE(connects(Descriptor(socket(AF_INET, SOCK_STREAM, 0))));
    server.resumeListening();
    const Descriptor client(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_TRUE(connects(client));
    // Without this limit a missing answer would block recv forever.
    const timeval limit{10, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

    const Bytes handshake = Client::handshake();
    send(client, handshake.data(), handshake.size(), 0);
    // The server works alongside the test, so wait for the association before sending bytes into
    // it.
    ASSERT_TRUE(device.waitUntil([&] { return device.counters().associated == 1; }));
    device.sendBytes({0x55});
    device.dropConnection();
    Bytes received(1024);
    // The buffer is larger than the answer, so the call lasts until the peer closes and returns
    // everything sent. The final 0x55 shows that closing did not cut off pending output.
    const ssize_t count = recv(client, received.data(), received.size(), MSG_WAITALL);
    ASSERT_GT(count, 0);
    EXPECT_EQ(received[count - 1], 0x55);
    // Zero means an orderly end; a timeout would give -1.
    EXPECT_EQ(recv(client, received.data(), 1, 0), 0);
}

} // namespace
} // namespace sim
