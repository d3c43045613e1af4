// What the builders make, as Wireshark's dissectors read it.

#include "config/MmsParameters.h"
#include "core/UStringList.h"
#include "mms/InitiateRequest.h"
#include "mms/UMMSonC.h"
#include "tests/osi/StackFixture.h"
#include "tests/support/Tshark.h"

#include <set>

namespace {

using Fields = std::map<std::string, std::string>;

std::string withIedName(std::string_view logicalDevice)
{
    return "IED" + std::string(logicalDevice);
}

StringList references()
{
    StringList list;
    for (const char* text : {"LD0/GGIO1$ST$Ind1", "no reference", "LD1/XCBR1$ST$Pos"})
        list.AddString(text);
    return list;
}

class RequestsOnTheWire : public StackTest {
protected:
    void SetUp() override
    {
        vuTabMMSProtInfo proposed;
        proposed.MMSVersNum = 1;
        proposed.NegMMSPduSize = 65000;
        proposed.NegMaxOutstandReqCalling = 5;
        proposed.NegMaxOutstandReqCalled = 6;
        proposed.NegDataNestingLevel = 7;
        proposed.NegParCBBs.Text = "";
        proposed.ServicesSuppCall.Text = "4e1c 0000000000000001 00 ffff";

        device.receive(client.connect());
        client.receive(device.outgoing());
        const auto connect = client.send(encodeDer(*MakeMMSInitRequest(proposed)), PduKind::INITREQ);
        expect(Direction::ToDevice, connect,
               {{"mms.localDetailCalling", "65000"},
                {"mms.proposedMaxServOutstandingCalling", "5"},
                {"mms.proposedMaxServOutstandingCalled", "6"},
                {"mms.proposedDataStructureNestingLevel", "7"},
                {"mms.proposedVersionNumber", "1"},
                {"mms.proposedParameterCBB", "fb00"},
                {"mms.servicesSupportedCalling", "4e1c000000000000000100"}});
        device.receive(connect);
        device.delivered();
        const auto accept = device.send(InitiateResponseBytes, PduKind::INITRESP);
        expect(Direction::FromDevice, accept, {});
        client.receive(accept);
    }

    /// `service` is the service's tag.
    void request(MmsPduPtr pdu, int service, Fields fields)
    {
        ASSERT_TRUE(pdu);
        fields["mms.confirmedServiceRequest"] = std::to_string(service);
        expect(Direction::ToDevice, client.send(encodeDer(*pdu)), std::move(fields));
    }

    void expect(Direction direction, const std::vector<Bytes>& tpkts, Fields fields)
    {
        ASSERT_EQ(tpkts.size(), 1U);
        packets_.push_back({direction, tpkts.front()});
        expected_.push_back(std::move(fields));
    }

    void checkWithTshark()
    {
        std::set<std::string> names;
        for (const Fields& fields : expected_) {
            for (const auto& field : fields)
                names.insert(field.first);
        }
        const auto frames = dissect(packets_, {names.begin(), names.end()});
        EXPECT_EQ(problemsOf(frames), "");
        for (size_t i = 0; i < frames.size(); ++i) {
            for (const auto& [name, value] : expected_[i])
                EXPECT_EQ(frames[i].fields.at(name), value) << name << " in frame " << i + 1;
        }
    }

private:
    std::vector<Packet> packets_;
    std::vector<Fields> expected_;
};

TEST_F(RequestsOnTheWire, NameListsAndVariables)
{
    const char* const after = "mms.getNameList-Request_continueAfter";
    request(pduGetNameListReqVMD(BasicObjectClass_domain), 1,
            {{"mms.objectClass", "9"}, {"mms.objectScope", "0"}, {after, ""}});
    request(pduGetNameListReqDomain("IEDLD0", "LLN0$ST"), 1,
            {{"mms.objectClass", "0"}, {"mms.domainSpecific", "IEDLD0"}, {after, "LLN0$ST"}});
    request(pduGetNameListReqAAorVMD(NameScope::Association), 1, {{"mms.objectClass", "2"}, {"mms.objectScope", "2"}});
    request(pduGetNameListReq({BasicObjectClass_domain, NameScope::Vmd, "", "IEDLD0"}), 1, {{after, "IEDLD0"}});

    request(pduGetReadDomainSpec("LD0", "A$B"), 4, {{"mms.domainId", "LD0"}, {"mms.itemId", "A$B"}});
    request(pduGetReadDomainSpecList(references(), 0, 5, withIedName), 4,
            {{"mms.domainId", "IEDLD0,IEDLD1"}, {"mms.itemId", "GGIO1$ST$Ind1,XCBR1$ST$Pos"}});
    request(pduGetReadDomainSpecList(references(), 1, 3), 4, {{"mms.domainId", "LD1"}});
    request(pduGetVarAccessAttribDomainSpec("LD0", "A$B"), 6, {{"mms.domainId", "LD0"}, {"mms.itemId", "A$B"}});

    const auto write = [this](DataPtr value, const char* field, const char* shown) {
        request(pduWriteDomainSpec("LD0", "A$B", std::move(value)), 5,
                {{"mms.domainId", "LD0"}, {"mms.itemId", "A$B"}, {field, shown}});
    };
    write(booleanData(true), "mms.boolean", "1");
    write(integerData(-5), "mms.integer", "-5");
    write(unsignedData(40000), "mms.unsigned", "40000");
    write(visibleStringData("LD0/LLN0$Events"), "mms.data.visible-string", "LD0/LLN0$Events");
    write(octetStringData({"\0\1", 2}), "mms.data.octet-string", "0001");
    write(bitStringData("\x7f\xff", 10), "mms.data_bit-string", "7fc0");
    checkWithTshark();
}

TEST_F(RequestsOnTheWire, DataSets)
{
    request(pduGetDefineNamedVariableListN(NameScope::Domain, "LD2/LLN0$Set", references(), withIedName), 11,
            {{"mms.domainId", "IEDLD2,IEDLD0,IEDLD1"}, {"mms.itemId", "LLN0$Set,GGIO1$ST$Ind1,XCBR1$ST$Pos"}});
    request(pduGetDefineNamedVariableListN(NameScope::Association, "a/b", references()), 11,
            {{"mms.aa_specific", "a/b"}, {"mms.domainId", "LD0,LD1"}});
    request(pduGetNamedVariableListAttributes(NameScope::Vmd, "Set"), 12, {{"mms.vmd_specific", "Set"}});
    request(pduGetNamedVariableListAttributes(NameScope::Domain, "LD0", "LLN0$Set"), 12,
            {{"mms.domainId", "LD0"}, {"mms.itemId", "LLN0$Set"}});
    request(pduGetDeleteNamedVariableListN(NameScope::Domain, "LD0/LLN0$Set", "IED"), 13,
            {{"mms.domainId", "IEDLD0"}, {"mms.itemId", "LLN0$Set"}, {"mms.scopeOfDelete", ""}});
    request(pduGetDeleteNamedVariableListN(NameScope::Domain, "MyIEDLD0/Set", "IED"), 13,
            {{"mms.domainId", "MyIEDLD0"}});
    request(pduGetDeleteNamedVariableList("Set"), 13, {{"mms.aa_specific", "Set"}});
    checkWithTshark();

    EXPECT_FALSE(pduGetDefineNamedVariableListN(NameScope::Domain, "Set", references()));
    EXPECT_FALSE(pduGetDeleteNamedVariableListN(NameScope::Domain, "Set", "IED"));
    EXPECT_FALSE(pduGetDeleteNamedVariableListN(NameScope{}, "LD0/Set", "IED"));
}

TEST_F(RequestsOnTheWire, Files)
{
    request(pduGetFileDirectoryReq("COMTRADE/", ""), 77, {{"mms.FileName_item", "COMTRADE/"}});
    request(pduGetFileDirectoryReq("COMTRADE/", "a.cfg"), 77, {{"mms.FileName_item", "COMTRADE/,a.cfg"}});
    request(pduGetFileOpenReq("a.cfg"), 72, {{"mms.FileName_item", "a.cfg"}, {"mms.initialPosition", "0"}});
    request(pduGetFileReadReq(300), 73, {{"mms.fileRead", "300"}});
    request(pduGetFileCloseReq(-7), 74, {{"mms.fileClose", "-7"}});

    const auto answer = makeAsn<MMSpdu>();
    answer->present = MMSpdu_PR_confirmed_ResponsePDU;
    ServiceResponse& service = answer->choice.confirmed_ResponsePDU.service;
    service.present = ServiceResponse_PR_fileDirectory;
    for (const char* name : {"a.cfg", "a.dat"}) {
        DirectoryEntry& entry = append(service.choice.fileDirectory.listOfDirectoryEntry);
        setText(append(entry.fileName), name);
        entry.fileAttributes.sizeOfFile = 200;
        setText(allocate(entry.fileAttributes.lastModified), "20240305130709Z");
    }
    expect(Direction::FromDevice, device.send(encodeDer(*answer)),
           {{"mms.FileName_item", "a.cfg,a.dat"}, {"mms.sizeOfFile", "200,200"}});
    checkWithTshark();
}

} // namespace
