// With type_load 1 the description and the tags name logical devices in full, and the line does just the same.

#include "tests/line/LineFixture.h"

#include <sstream>

using host::TagValue;
using testing::ElementsAre;

namespace {

/// All that a line with every kind of object asks of its device, from the connection to the release.
std::vector<std::string> requestsOfALine(int typeLoad, const std::string& iedName, const std::string& logicalDevice)
{
    // Gives "LD0/XCBR1$ST$Pos$stVal" for LD0 and "IED1LD0/XCBR1$ST$Pos$stVal" for IED1LD0. The
    // description and the tags both take their names from here, so they cannot differ in form.
    const auto in = [&](const std::string& item) { return logicalDevice + "/" + item; };
    const std::string breaker = in("XCBR1$ST$Pos$stVal"), power = in("MMXU1$MX$TotW$mag$f");
    const std::string frequency = in("MMXU1$MX$Hz$mag$f"), polled = in("GGIO1$ST$Ind2$stVal");
    const std::string control = in("CSWI1$CO$Pos$Oper$ctlVal");
    constexpr int PollMs = 600'000;

    LineUnderTest bay;
    bay.device.addSinglePoint("GGIO1$ST$Ind2", true);
    bay.device.addDataSet("LLN0$Polled", {"GGIO1$ST$Ind2"});
    bay.device.addReportBlock("LLN0$RP$urcbOther01");
    // Replaces the fixture's own description, so every name in it has the form under test.
    bay.description = rig::Description{iedName, {logicalDevice}, {}};
    bay.description.dataSet(in("LLN0$Events"), {rig::object(in("XCBR1$ST$Pos")), rig::object(in("GGIO1$ST$Ind1"))})
        .dataSet(in("LLN0$Polled"), {rig::object(in("GGIO1$ST$Ind2"))})
        .report(in("LLN0$BR$brcbEvents"), "Events")
        .userSet("Meas", rig::AssociationScope, {rig::object(in("MMXU1$MX$TotW"), "mag$f")})
        .userSet(in("LLN0$Own"), rig::DomainScope, {rig::object(in("MMXU1$MX$Hz"), "mag$f")})
        .report(in("LLN0$RP$urcbSpare"))
        .report(in("LLN0$RP$urcbOther"));
    bay.description.body += "<CfgFreeOb><CfgSigInPredDS Signame=\"" + in("MMXU1$MX$PPV$phsAB") + "\"/></CfgFreeOb>";
    bay.config.unit.params.set("type_load", typeLoad);
    bay.config.params.set("t2", PollMs);
    bay.config.tags = {host::signalTag(breaker, KIV_TYPE_BYTE, {{"ProtInfo", std::string("Dbpos")}}),
                       host::signalTag(power, KIV_TYPE_DOUBLE),
                       host::signalTag(frequency, KIV_TYPE_DOUBLE),
                       host::signalTag(polled, KIV_TYPE_BYTE),
                       host::signalTag(in("MMXU1$MX$A$phsA$cVal$mag$f"), KIV_TYPE_DOUBLE),
                       rig::controlTag(control)};

    // Each step waits for its values before the next begins. Otherwise the requests of two steps
    // could mix differently from run to run, and the lists could not be compared.
    bay.runUntilActive();
    EXPECT_THAT(bay.awaitValues(power, 1), ElementsAre(TagValue::ofDouble(1500)));
    EXPECT_THAT(bay.awaitValues(frequency, 1), ElementsAre(TagValue::ofDouble(50)));
    bay.line->write(control, TagValue::ofByte(0));
    EXPECT_THAT(bay.awaitValues(control, 1), ElementsAre(TagValue::ofByte(0).withCause(KIV_CAUSE_POSITIVE_ACK)));
    EXPECT_THAT(bay.awaitValues(breaker, 2), ElementsAre(TagValue::ofByte(1), TagValue::ofByte(0)));
    // Ind2 belongs to a data set that no report names, so its value is awaited only after a poll
    // period.
    bay.clock.advance(PollMs);
    EXPECT_THAT(bay.awaitValues(polled, 1), ElementsAre(TagValue::ofByte(1)));
    bay.reconnect();
    bay.line->finish();
    // The release must have reached the device before the journal is read, or the last requests
    // might not be in it.
    EXPECT_SOON(bay.device.counters().associated == 0);

    std::vector<std::string> requests;
    for (const sim::Request& request : bay.device.journal()) {
        std::ostringstream text;
        // The names are taken as the device received them, so a logical device named differently
        // on the wire would change the text. Comparing whole lists also checks order and
        // repetition.
        text << request.service << ' ' << request.domain << request.dataSet << testing::PrintToString(request.names);
        requests.push_back(text.str());
    }
    return requests;
}

TEST(FullNames, GiveTheSameValuesCommandsAndRequestsAsShortOnes)
{
    // The short form is the measure for the other two: IED1 and LD0 together name the same logical
    // device as IED1LD0 does in full.
    const auto withShortNames = requestsOfALine(0, "IED1", "LD0");
    EXPECT_THAT(requestsOfALine(1, "IED1", "IED1LD0"), testing::ContainerEq(withShortNames));
    // Here the logical device does not begin with the IED's name, so the full name has to be used
    // as it stands and not put together from the two.
    EXPECT_THAT(requestsOfALine(1, "Feeder", "IED1LD0"), testing::ContainerEq(withShortNames));
}

} // namespace
