/*
 * Checks how the answers to several reads of one poll are gathered into a single arrival. Three
 * signals are bound to a bare IED, their reads join the arrival before an answer is parsed, and a
 * stub line notes the order in which signals are delivered. A lost read ends the arrival with its
 * signal doubtful, and answers that come later are delivered by themselves.
 */
#include "mms/PollArrival.h"

#include "mms/Binding.h"
#include "mms/ReadWrite.h"
#include "mms/UMMSonC.h"
#include "tests/support/BareIed.h"
#include "tools/ied/Pdus.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Notes the signals that are delivered to it, and nothing else.
class DeliveryLine : public IedLine {
public:
    uint32_t lineNumber() const override { return 1; }
    double hostTime() const override { return 1'700'000'000; }
    double steadyTime() const override { return 100; }
    void logToHost(int, const char*, const char*) const override {}
    void WriteMMS(MmsPduPtr) override {}
    void answerDevice(const MMSpdu&) override {}
    void procedureEnded() override {}
    int ToMyTagKiv(int signalIndex) override
    {
        // Keeps the order and the repetitions, as the test compares both.
        delivered.push_back(signalIndex);
        return 0;
    }
    void SetKvit(ItemTag61850&, uint8_t, bool) override {}
    void refuseWrite(const kivMyTag&) override {}

    std::vector<int> delivered;
};

/// A polled set of A, B and C, read one member a read; as if some signal's quality were in another member.
class PollArrival : public BareIed {
protected:
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int C = 2;

    void SetUp() override
    {
        description.dataSet("LD0/LLN0$Set", {{"LD0/A", {{"LD0/A"}}}, {"LD0/B", {{"LD0/B"}}}, {"LD0/C", {{"LD0/C"}}}});
        create({"LD0/A", "LD0/B", "LD0/C"});
        for (const char* item : {"A", "B", "C"})
            variable(item, ValueType::Integer, 16);
        BindSignalAsTwoInt4AllDs(*ied);
        set = ied->PdfDSList.Objects(0);
        set->HasDetachedStamps = true;
        ied->Line = &line;
        ied->PutStatus(IedRun);
    }

    // Makes the read of a single member, the range being half open, and joins it to the arrival of
    // its poll. `firstOfPoll` is true for the read that opens the arrival and false for those that
    // follow. The request carries its set before it joins.
    ElemReq4Cfg read(int member, bool firstOfPoll)
    {
        const auto domainOf = [this](std::string_view device) { return ied->DeviceName(device); };
        ElemReq4Cfg request =
            SetRqRsStandParam(pduGetReadDomainSpecList(set->GetDSListRef(), member, member + 1, domainOf));
        request.PolledSet = set;
        joinPollArrival(*ied, request, firstOfPoll);
        return request;
    }

    void answer(const ElemReq4Cfg& request, int value)
    {
        const auto bytes = sim::pdu::readResponse(request.InvokeId, {sim::Value::integer(value, 16)});
        const MmsPduPtr response = decodeBer<MMSpdu>(bytes.data(), bytes.size()).value;
        ASSERT_EQ(ParseRead(request, response->choice.confirmed_ResponsePDU.service.choice.read, *ied), 0);
    }

    bool isDoubtful(int signal) const { return ied->Config.CfgSignalList.Objects(signal)->ValBuf->Invalid; }

    DeliveryLine line;
    vuDataSetRT* set = nullptr;
};

} // namespace

TEST_F(PollArrival, ALostReadEndsTheArrivalWithItsMembersDoubtful)
{
    // All three reads join before an answer comes, so that B's answer finds two of them still open
    // and is held back.
    const ElemReq4Cfg first = read(A, true);
    const ElemReq4Cfg second = read(B, false);
    const ElemReq4Cfg third = read(C, false);
    answer(second, 5);
    EXPECT_THAT(line.delivered, IsEmpty()) << "B waits for the other reads of its poll";

    takeLostPollRead(first, *ied);
    EXPECT_THAT(line.delivered, ElementsAre(B, A)) << "and no longer for the third";
    EXPECT_TRUE(isDoubtful(A));
    EXPECT_FALSE(isDoubtful(B));

    // C's read was still open when the arrival ended, and A's had been given up. Both answers are
    // delivered at once in the order they come, and the good value clears A's doubt.
    for (const ElemReq4Cfg* late : {&third, &first})
        answer(*late, 7);
    EXPECT_THAT(line.delivered, ElementsAre(B, A, C, A))
        << "Later answers are arrivals of their own, and wait for none";
    EXPECT_FALSE(isDoubtful(A));
}
