/*
 * Checks how invoke ids are drawn and how the waiting queue and the table of outstanding requests
 * take, find and drop entries. One helper builds the requests and makes the id double as the queue
 * time, so positions, ids and times can be checked against each other.
 */
#include "mms/UMMSonC.h"
#include "tests/support/BareIed.h"

#include <set>
#include <thread>

using namespace testing;
using Requests = BareIed;

namespace {

constexpr int LastInvokeId = 29999;

ElemReq4Cfg request(int invokeId)
{
    ElemReq4Cfg made = SetRqRsStandParam(pduGetReadDomainSpec("LD0", "LLN0"));
    made.TimeQueued = made.InvokeId = invokeId;
    return made;
}

} // namespace

TEST_F(Requests, ThreadsShareOneRoundOfInvokeIdsWithoutZero)
{
    std::vector<int> ids(LastInvokeId);
    // The two callers start at 0 and 1 and step by two, so they write different elements and the
    // vector needs no lock.
    const auto draw = [&](size_t first) {
        for (size_t i = first; i < ids.size(); i += 2)
            ids[i] = vuIedRT::GetInvId();
    };
    // The 29999 draws after this one make a full round. If it gives 5, the round ends on 5 again
    // and the next id is 6; after 29999 comes 1.
    const int before = vuIedRT::GetInvId();
    std::thread other(draw, 1);
    draw(0);
    other.join();

    const std::set<int> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), ids.size());
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), LastInvokeId);
    EXPECT_EQ(vuIedRT::GetInvId(), before % LastInvokeId + 1);
}

TEST_F(Requests, TheQueueTakes31)
{
    create();
    for (int waiting = 1; waiting <= 31; ++waiting)
        ASSERT_EQ(PutMMSReq2Queue(*ied, request(waiting)), waiting);
    EXPECT_EQ(PutMMSReq2Queue(*ied, request(32)), NoRoomForRequest);
}

TEST_F(Requests, TheTableTakes59AndKeepsTheirOrder)
{
    ClElemReqArray table;
    table.IdleTime = 777;
    EXPECT_EQ(table.GetLastTime(), 777);
    for (int i = 0; i < 59; ++i)
        ASSERT_EQ(table.AddElem(request(i + 1)), i);
    EXPECT_EQ(table.AddElem(request(60)), -1);

    EXPECT_EQ(table.Compress(59), -1);
    // Request 1 leaves position 0 and 58 remain. Those behind it move up, so id 3 goes from
    // position 2 to 1.
    EXPECT_EQ(table.Compress(table.FindByInvID(1)), 58);
    EXPECT_EQ(table.GetElemByInvID(1), nullptr);
    EXPECT_EQ(table.FindByInvID(3), 1);
    EXPECT_EQ(table.GetFirstTime(), 2);
    EXPECT_EQ(table.GetLastTime(), 59);
}

TEST_F(Requests, ALostRequestLeavesRoomButKeepsItsInvokeIdUntilTheConnectionEnds)
{
    create();
    ClElemReqArray& table = ied->ConfReqArray;
    for (int i = 0; i < 59; ++i)
        ASSERT_EQ(table.AddElem(request(i + 1)), i);
    EXPECT_EQ(table.Lose(table.FindByInvID(7)).InvokeId, 7);
    EXPECT_EQ(table.AddElem(request(60)), 58) << "It takes no room";
    EXPECT_TRUE(table.IsReserved(7));

    ElemReq4Cfg next = request(7);
    // The new id must go into the encoded PDU as well as the element, or an answer would carry an
    // id that the table does not know.
    avoidOutstandingIds(*ied, next);
    EXPECT_FALSE(table.IsReserved(next.InvokeId)) << "Its id is not given again";
    EXPECT_EQ(next.Pdu->choice.confirmed_RequestPDU.invokeID, next.InvokeId);
    table.Clear();
    EXPECT_FALSE(table.IsReserved(7));
}

TEST_F(Requests, TheTableTellsSinceWhenNoneOfItsRequestsHasBeenAnswered)
{
    ClElemReqArray table;
    const auto sentAt = [](int invokeId, double time) {
        ElemReq4Cfg made = request(invokeId);
        made.SentAt = time;
        return made;
    };
    EXPECT_EQ(table.UnansweredSince(), std::nullopt);
    table.AddElem(sentAt(1, 10));
    table.AddElem(sentAt(2, 11));
    EXPECT_EQ(table.UnansweredSince(), 10);
    table.HeardAt = 12;
    table.Compress(0);
    EXPECT_EQ(table.UnansweredSince(), 12) << "An answer restarts the wait of those still outstanding";
    table.AddElem(sentAt(3, 13));
    // Request 3 went out at 13, yet the wait still counts from 12: losing request 2 does not
    // restart it, as an answer would.
    table.Lose(0);
    EXPECT_EQ(table.UnansweredSince(), 12) << "A lost request was not answered";
    table.HeardAt = 14;
    table.Compress(0);
    EXPECT_EQ(table.UnansweredSince(), std::nullopt);
    table.AddElem(sentAt(4, 20));
    EXPECT_EQ(table.UnansweredSince(), 20);
}
